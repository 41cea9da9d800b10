// Observation notes read from hand-made HELP/NGC.OBS and HELP/IC.OBS files:
// which entry an object's names select, the guard against entries that name
// another object, the line breaks dropped at the ends, missing files, and
// damaged files that never read past their end.
#include "catalog/obs_notes.h"

#include "catalog/active_object.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

// A notes file: `count` index entries, then the notes given, each entry
// naming its note's position and length.
QByteArray BuildObsFile(int count, const std::map<int, QByteArray>& notes) {
  QByteArray index(count * 6, '\0');
  QByteArray texts;
  for (const auto& [number, text] : notes) {
    const qint32 position = static_cast<qint32>(index.size() + texts.size() + 1);
    texts += text;
    qToLittleEndian<qint32>(position, index.data() + (number - 1) * 6);
    qToLittleEndian<qint16>(static_cast<qint16>(text.size()), index.data() + (number - 1) * 6 + 4);
  }
  return index + texts;
}

class ObsNotesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    root_ = temp_.path() + QStringLiteral("/root/");
    QDir().mkpath(root_ + QStringLiteral("help"));
    catalog::ClearObsNoteCache();
    platform::ClearResolvePathCache();
  }
  void TearDown() override { catalog::ClearObsNoteCache(); }

  // The files' names are matched without regard to case.
  void WriteNotes(const QString& name, const QByteArray& bytes) {
    QFile file(root_ + QStringLiteral("help/") + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    platform::ClearResolvePathCache();
  }

  static catalog::ObjectRecord Named(const char* name1, const char* name2) {
    catalog::ObjectRecord rec = catalog::ClearedObjectRecord();
    rec.Name1 = QString::fromLatin1(name1).leftJustified(16);
    rec.Name2 = QString::fromLatin1(name2).leftJustified(17);
    return rec;
  }

  QTemporaryDir temp_;
  QString root_;
};

TEST_F(ObsNotesTest, TheObjectsNamesSelectTheNote) {
  QByteArray ngc = BuildObsFile(2300, {{1, "NGC 10 and its neighbour, a note of NGC 1"},
                                       {224, "\r\n224: bright oval core\r\n"},
                                       {891, "891 edge-on"},
                                       {2237, "2237: the Rosette's brightest part"}});
  // The entry of NGC 2238 points at the note of NGC 2237.
  const qint32 rosette = qFromLittleEndian<qint32>(ngc.constData() + 2236 * 6);
  qToLittleEndian<qint32>(rosette, ngc.data() + 2237 * 6);
  qToLittleEndian<qint16>(20, ngc.data() + 2237 * 6 + 4);
  WriteNotes(QStringLiteral("ngc.obs"), ngc);
  WriteNotes(QStringLiteral("IC.OBS"), BuildObsFile(500, {{434, "IC 434 the Horsehead's nebula"}}));

  struct Case {
    const char* Name1;
    const char* Name2;
    const char* Note;
  };
  const Case cases[] = {
      {"NGC 224", "M 31", "224: bright oval core"},           // the line breaks at both ends dropped
      {"M 31", "NGC 224", "224: bright oval core"},
      {"NGC 1", "NGC 891", "891 edge-on"},                     // Name2 wins
      {"NGC 1", "", "NGC 10 and its neighbour, a note of NGC 1"},  // only the digits are sought
      {"NGC 2238", "", ""},                                    // the entry names NGC 2237: refused
      {"NGC 2237", "", "2237: the Rosette's brightest part"},
      {"NGC 891", "IC 434", "IC 434 the Horsehead's nebula"},  // the IC note replaces the NGC one
      {"NGC 224", "IC 435", ""},                               // no IC entry: empty, NGC note or not
      {"NGC 5000", "", ""},                                    // inside the index, no note
      {"NGC 9999", "", ""},                                    // past the index
      {"M 42", "", ""},                                        // neither catalogue
      {"NGC 0", "", ""},
      {"NGC -3", "", ""},
  };
  for (const Case& c : cases) {
    const std::optional<QString> note = catalog::ObsNoteText(Named(c.Name1, c.Name2), root_);
    ASSERT_TRUE(note.has_value()) << c.Name1;
    EXPECT_EQ(*note, QString::fromLatin1(c.Note)) << c.Name1 << " / " << c.Name2;
  }
}

// Without either file the box keeps what it shows.
TEST_F(ObsNotesTest, AMissingFileLeavesTheBoxAsItWas) {
  WriteNotes(QStringLiteral("NGC.OBS"), BuildObsFile(300, {{224, "224 core"}}));
  EXPECT_FALSE(catalog::ObsNoteText(Named("NGC 224", ""), root_).has_value());
  WriteNotes(QStringLiteral("IC.OBS"), BuildObsFile(5, {}));
  EXPECT_EQ(catalog::ObsNoteText(Named("NGC 224", ""), root_), QStringLiteral("224 core"));
  QFile::remove(root_ + QStringLiteral("help/NGC.OBS"));
  platform::ClearResolvePathCache();
  EXPECT_FALSE(catalog::ObsNoteText(Named("NGC 224", ""), root_).has_value());
}

// A note read is kept while the file is unchanged; a changed file is read
// again.
TEST_F(ObsNotesTest, ANoteIsReadAgainWhenTheFileChanges) {
  const QString path = root_ + QStringLiteral("help/NGC.OBS");
  WriteNotes(QStringLiteral("NGC.OBS"), BuildObsFile(300, {{224, "224 first"}}));
  EXPECT_EQ(catalog::ReadObsNote(224, path), QStringLiteral("224 first"));
  WriteNotes(QStringLiteral("NGC.OBS"), BuildObsFile(300, {{224, "224 second text"}}));
  EXPECT_EQ(catalog::ReadObsNote(224, path), QStringLiteral("224 second text"));
}

// Damaged files: short, positions of 0 or past the end, negative or huge
// lengths. Nothing is read past the end; a length past it reads to the end.
TEST_F(ObsNotesTest, DamagedFilesReadNothingPastTheirEnd) {
  const QString path = root_ + QStringLiteral("help/NGC.OBS");
  struct Case {
    QByteArray Bytes;
    int Number;
    const char* Note;
  };
  const QByteArray good = BuildObsFile(3, {{2, "2 a note"}});
  QByteArray zeroPosition = good;
  qToLittleEndian<qint32>(0, zeroPosition.data() + 6);
  QByteArray pastEnd = good;
  qToLittleEndian<qint32>(static_cast<qint32>(good.size() + 1), pastEnd.data() + 6);
  QByteArray lastByte = good;
  qToLittleEndian<qint32>(static_cast<qint32>(good.size()), lastByte.data() + 6);
  QByteArray negative = good;
  qToLittleEndian<qint16>(-5, negative.data() + 10);
  QByteArray huge = good;
  qToLittleEndian<qint16>(32767, huge.data() + 10);
  QByteArray hugePosition = good;
  qToLittleEndian<qint32>(0x7fffffff, hugePosition.data() + 6);
  const Case cases[] = {
      {QByteArray("\x07\x00\x00", 3), 1, ""},
      {QByteArray(), 1, ""},
      {good, 2, "2 a note"},
      {good, 3, ""},
      {good, 4000, ""},
      {good, -1, ""},
      {zeroPosition, 2, ""},
      {pastEnd, 2, ""},
      {lastByte, 2, ""},
      {negative, 2, ""},
      {huge, 2, "2 a note"},
      {hugePosition, 2, ""},
  };
  for (const Case& c : cases) {
    WriteNotes(QStringLiteral("NGC.OBS"), c.Bytes);
    catalog::ClearObsNoteCache();
    EXPECT_EQ(catalog::ReadObsNote(c.Number, path), QString::fromLatin1(c.Note)) << c.Number << " " << c.Bytes.size();
  }
  EXPECT_EQ(catalog::ReadObsNote(2, root_ + QStringLiteral("help/none.obs")), QString());
}

}  // namespace
