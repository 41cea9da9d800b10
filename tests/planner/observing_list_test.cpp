// The observing list's model: the readers' rules, the list files and the
// change notices of the one list.
#include "catalog/observing_list.h"

#include "support/file_size_limit.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace plannertest {
namespace {

using catalog::ObservingListModel;

// A file that cannot be opened reads as an empty array, just like an empty file. Tests that
// compare with non-empty bytes therefore fail in both cases.
QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ASSERT macros leave this helper, not the calling test: a failed write marks the test as
// failed, but its later steps still run. Without QIODevice::Text the bytes go out unchanged, so CR
// and LF reach the file as given.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

using testsupport::FileSizeLimit;

// One table for the rules by which readers take a line apart. Positions are
// the list line's columns (1-based); an empty ra/dec text means no anchor.
TEST(ObservingListReaderTest, TakesLinesApartByOneSetOfRules) {
  struct Case {
    const char* what;
    QString line;
    QString head;
    QString key;
    int anchor;  // 0: none
    QString ra;
    QString dec;
    std::optional<std::pair<float, float>> position;
    QString type;
  };
  // The right ascension starts in column 18 and the sign of the declination stands in column 26.
  // The anchor 14 thus lies 4 columns before the one and 12 before the other; the shifted row
  // below keeps these distances with 17, 25 and anchor 13.
  const QString regular =
      QStringLiteral("M42 NGC1976      05 35.4 -05 27 ORI BRTNB Orion nebula                        ");
  // The head is the first 14 columns, padded with blanks when the line is shorter. The key is the
  // first 11 columns, trimmed and in capitals: "Just a note about the night" gives "Just a note
  // ab" and "JUST A NOTE".
  const Case cases[] = {
      {"regular line", regular, QStringLiteral("M42 NGC1976   "), QStringLiteral("M42 NGC1976"), 14,
       QStringLiteral("05 35.4"), QStringLiteral("-05 27"), std::make_pair(5.59f, -5.45f), QStringLiteral("BRTNB")},
      // A " -" in the name comes first; the later " +" wins.
      {"plus after an earlier minus", QStringLiteral("ABCDEFGHIJK -7   10 00.0 +20 30 CEP OPNCL"),
       QStringLiteral("ABCDEFGHIJK -7"), QStringLiteral("ABCDEFGHIJK"), 14, QStringLiteral("10 00.0"),
       QStringLiteral("+20 30"), std::make_pair(10.0f, 20.5f), QStringLiteral("OPNCL")},
      {"no anchor", QStringLiteral("Just a note about the night"), QStringLiteral("Just a note ab"),
       QStringLiteral("JUST A NOTE"), 0, QString(), QString(), std::nullopt, QStringLiteral("")},
      {"shorter than 14", QStringLiteral("M1"), QStringLiteral("M1            "), QStringLiteral("M1"), 0, QString(),
       QString(), std::nullopt, QString()},
      {"variable star", QStringLiteral("R LEO            09 47.6 +11 26 LEO VARST Mira variable"),
       QStringLiteral("R LEO         "), QStringLiteral("R LEO"), 14, QStringLiteral("09 47.6"),
       QStringLiteral("+11 26"), std::make_pair(9.7933f, 11.4333f), QStringLiteral("VARST")},
      // A shifted line (name of 15 characters): its anchor moves with it.
      {"shifted anchor", QStringLiteral("ABCDEFGHIJKLMNO 10 00.0 -20 30"), QStringLiteral("ABCDEFGHIJKLMN"),
       QStringLiteral("ABCDEFGHIJK"), 13, QStringLiteral("10 00.0"), QStringLiteral("-20 30"),
       std::make_pair(10.0f, -20.5f), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(catalog::ObservingListHead(c.line), c.head);
    EXPECT_EQ(catalog::ObservingListNameKey(c.line), c.key);
    const std::optional<catalog::ListLinePlaceTexts> texts = catalog::ObservingListPlaceTexts(c.line);
    ASSERT_EQ(texts.has_value(), c.anchor != 0);
    const std::optional<catalog::ListLinePosition> place = catalog::ObservingListPosition(c.line);
    ASSERT_EQ(place.has_value(), c.position.has_value());
    // A row with an anchor must also carry a position, because this block dereferences both
    // optionals. The checks above compare each with its own column of the table, not with the
    // other.
    if (texts) {
      EXPECT_EQ(texts->AnchorPosition, c.anchor);
      EXPECT_EQ(texts->RaText, c.ra);
      EXPECT_EQ(texts->DecText, c.dec);
      EXPECT_NEAR(place->Ra, c.position->first, 1e-3);
      EXPECT_NEAR(place->Dec, c.position->second, 1e-3);
    }
    // QString treats a null and an empty string as equal, so the table may use either for a line
    // without a type code.
    EXPECT_EQ(catalog::ObservingListTypeCode(c.line), c.type);
  }
  // The regular line's fixed columns agree with its anchor.
  const catalog::ListLinePosition fixed = catalog::ObservingListFixedPosition(regular);
  // 05 35.4 is 5 + 35.4 / 60 = 5.59 hours. The minus of -05 27 covers the minutes too: -(5 + 27 /
  // 60) = -5.45, where adding the minutes to -5 would give -4.55.
  EXPECT_NEAR(fixed.Ra, 5.59f, 1e-3);
  EXPECT_NEAR(fixed.Dec, -5.45f, 1e-3);
  // A clicked row's tip: runs of blanks made one, outer blanks trimmed.
  EXPECT_EQ(catalog::ObservingListRowTip(QStringLiteral("  M42   05 35.4  -05 27   ORI  ")),
            QStringLiteral("M42 05 35.4 -05 27 ORI; double click to center in main map"));
  // The picture name loses its outer blanks and the coordinates after it but keeps its lower case,
  // unlike the name key, which is in capitals.
  EXPECT_EQ(catalog::ObservingListPictureName(QStringLiteral("  ngc 7000 n.a.  20 58.8")),
            QStringLiteral("ngc 7000 n.a."));
}

TEST(ObservingListModelTest, EachChangeTellsTheViewsOnce) {
  ObservingListModel list;
  int told = 0;
  const int id = list.AddListener([&told] { ++told; });
  // Four lines added in one call count as one change, so a view refreshes once per call and not
  // once per line.
  list.Append({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
  EXPECT_EQ(told, 1);
  // Row numbers refer to the list before the call: 3 is D and 0 is A, which leaves B and C. If the
  // rows were taken out one by one in this order, the repeated 0 would remove B as well.
  list.RemoveRows({3, 0, 0, 9, -1});  // any order, repeats and rows outside ignored
  EXPECT_EQ(told, 2);
  EXPECT_EQ(list.Lines(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
  list.RemoveRows({7});  // nothing removed: nobody told
  list.Append({});
  EXPECT_EQ(told, 2);
  list.Replace({QStringLiteral("X")});
  EXPECT_EQ(told, 3);
  EXPECT_EQ(list.Heads(), QStringList{QStringLiteral("X             ")});
  // After this the counter must stay at 3, although Clear still empties the list.
  list.RemoveListener(id);
  list.Clear();
  EXPECT_EQ(told, 3);
  EXPECT_TRUE(list.IsEmpty());
}

// GoogleTest builds a new fixture object for each test, so every test has a temporary folder of
// its own and file names such as list.obs may be used again.
class ObservingListFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(temp_.isValid()); }
  QString Path(const char* name) const { return temp_.path() + u'/' + QString::fromLatin1(name); }
  testsupport::ScopedScriptedPrompts prompts_;
  QTemporaryDir temp_;
};

TEST_F(ObservingListFileTest, AListWrittenAndReadBackIsByteIdentical) {
  // "º" is the single byte 0xBA of Windows-1252; lines end with CR LF.
  const QByteArray bytes = "M31              00 42.7 +41 16 AND GALXY 178\xBAx63\xBA\r\n"
                           "M1\r\n"
                           "\r\n"
                           "NGC 7000         20 58.8 +44 20 CYG BRTNB\r\n";
  WriteBytes(Path("in.obs"), bytes);
  QStringList lines;
  ASSERT_TRUE(catalog::ReadObservingListFile(Path("in.obs"), lines));
  // The blank third line counts as a row, while the last CR LF ends a row and does not open a
  // fifth one.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral("178\u00BAx63\u00BA")));
  EXPECT_EQ(lines[2], QString());
  // Writing must turn U+00BA back into the single byte 0xBA; UTF-8 would give two bytes, C2 BA,
  // and the comparison would fail.
  ASSERT_TRUE(catalog::WriteObservingListFile(Path("out.obs"), lines));
  EXPECT_EQ(ReadBytes(Path("out.obs")), bytes);
}

TEST_F(ObservingListFileTest, AnyLineEndIsRead) {
  const struct {
    QByteArray bytes;
    QStringList lines;
  } cases[] = {
      {"A\nB\n", {QStringLiteral("A"), QStringLiteral("B")}},
      {"A\rB\r", {QStringLiteral("A"), QStringLiteral("B")}},
      {"A\r\nB", {QStringLiteral("A"), QStringLiteral("B")}},
      {"A\n\nB\r\n", {QStringLiteral("A"), QString(), QStringLiteral("B")}},
      {"", {}},
  };
  for (const auto& c : cases) {
    WriteBytes(Path("ends.obs"), c.bytes);
    // The list starts with a line of its own to show that a successful read replaces the contents.
    // For the empty file this means success with no lines left.
    QStringList lines{QStringLiteral("old")};
    ASSERT_TRUE(catalog::ReadObservingListFile(Path("ends.obs"), lines));
    EXPECT_EQ(lines, c.lines) << c.bytes.toStdString();
  }
  // A failed read, in contrast, must leave the caller's list as it was.
  QStringList untouched{QStringLiteral("old")};
  EXPECT_FALSE(catalog::ReadObservingListFile(Path("missing.obs"), untouched));
  EXPECT_EQ(untouched, QStringList{QStringLiteral("old")});
}

TEST_F(ObservingListFileTest, AppendKeepsTheOldLinesFirst) {
  WriteBytes(Path("list.obs"), "OLD\r\n");
  // The third argument chooses appending; the calls that leave it out replace the file's contents.
  ASSERT_TRUE(catalog::WriteObservingListFile(Path("list.obs"), {QStringLiteral("NEW")}, true));
  EXPECT_EQ(ReadBytes(Path("list.obs")), QByteArray("OLD\r\nNEW\r\n"));
}

TEST_F(ObservingListFileTest, AFailedWriteIsReportedAndTheOldFileStays) {
  WriteBytes(Path("list.obs"), "OLD\r\n");
  // 200 lines of about 40 characters make some 8000 bytes, well past the limit of 1024 set below,
  // so the write cannot complete.
  const QStringList many(200, QStringLiteral("M31              00 42.7 +41 16 AND GALXY"));
  // Appending must keep the old file whole too: text added straight to it would leave a partial
  // tail behind "OLD" when the limit is reached.
  for (bool append : {false, true}) {
    prompts_.ExpectMessage(QStringLiteral("Could not write ") + Path("list.obs"), QStringLiteral("Error"),
                            platform::Buttons::Ok);
    {
      // The limit lives in a block of its own, which ends before the file is read back and before
      // the next round.
      FileSizeLimit limit(1024);
      EXPECT_FALSE(catalog::WriteObservingListFile(Path("list.obs"), many, append));
    }
    EXPECT_EQ(ReadBytes(Path("list.obs")), QByteArray("OLD\r\n"));
  }
  // A folder in the target's place cannot be replaced either.
  ASSERT_TRUE(QDir().mkpath(Path("folder.obs")));
  // The message has to be announced before the call that brings it up; VerifyDone at the end
  // checks the script.
  prompts_.ExpectMessage(QStringLiteral("Could not write ") + Path("folder.obs"), QStringLiteral("Error"),
                          platform::Buttons::Ok);
  EXPECT_FALSE(catalog::WriteObservingListFile(Path("folder.obs"), many));
  EXPECT_TRUE(QFileInfo(Path("folder.obs")).isDir());
  prompts_.VerifyDone();
}

}  // namespace
}  // namespace plannertest
