// Start-up names the data files that are there but damaged, in one message,
// and goes on with what is whole; a file that is missing is left to the
// installation check.
#include "program_fixture.h"

#include "app/startup.h"
#include "chart/sky_data_builders.h"
#include "platform/cached_file.h"
#include "solarsys/element_files.h"

#include <QFile>

namespace apptest {
namespace {

// A resource file with every section the program reads, each holding what
// its reader takes: 4 x 17 and 4 x 5 atlas band numbers, 357 boundary rows
// of three numbers and an abbreviation, 88 constellation lines, 8 x 6 x 4
// mean elements, 50 prefix pairs, 7 + 24 x 7 contrast values, 73 night
// names, 66 star places, 33 nutation rows of 9 numbers.
QByteArray WholeResourceText() {
  struct Section {
    const char* Key;
    const char* Row;
    int Rows;
  };
  const Section sections[] = {
      {"uran:", "1,2,3,4", 17},         {"s2000:", "1,2,3,4", 5},
      {"limcons:", "0,24,-90,AND", 357}, {"constelac:", "AND", 88},
      {"el2000:", "1,0,0,0", 48},       {"abreviaturas:", "NGC,N", 50},
      {"datoscontraste:", "1,2,3,4,5,6,7", 25}, {"nplanet2:", "\"Mars\"", 73},
      {"nplanet3:", "1.5,-2", 66},      {"nutacion:", "0,0,0,0,1,-171996,-174.2,92025,8.9", 33},
  };
  QByteArray text = "' test resource file\r\n";
  for (const Section& section : sections) {
    text += QByteArray("'\r\n") + section.Key + "\r\n";
    for (int row = 0; row < section.Rows; ++row) text += QByteArray(section.Row) + "\r\n";
  }
  return text;
}

QByteArray Cut(const QByteArray& bytes, qsizetype length) { return bytes.left(length); }

class DamagedFilesTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    Touch(root_ + QStringLiteral("TARVO.RES"), WholeResourceText());
    constel_ = ReadAll(root_ + QStringLiteral("CONSTEL.DAT"));
    dat_ = ReadAll(root_ + QStringLiteral("GENERAL/SAC.DAT"));
    ind_ = ReadAll(root_ + QStringLiteral("GENERAL/SAC.IND"));
    ASSERT_EQ(dat_.size(), 200);
    ASSERT_EQ(ind_.size(), 27);
    Forget();
  }

  // Files rewritten within the same second keep their cached reading
  // unless it is forgotten.
  static void Forget() {
    platform::ClearFileCache();
    core::ClearResourceFileCache();
    platform::ClearResolvePathCache();
  }

  QStringList Damaged() {
    Forget();
    return app::DamagedDataFiles(root_, root_);
  }

  QString Line(const QString& file, const QString& why) const {
    return QStringLiteral("File ") + root_ + file + QStringLiteral(" could not be read. ") + why;
  }

  QByteArray constel_;
  QByteArray dat_;
  QByteArray ind_;
};

const QString kStarFileWhy = QStringLiteral("Its header, its blocks or its star zones reach past its end.");

QString SectionWhy(const char* key) {
  return QStringLiteral("Its section \"%1\" is missing or cut short.").arg(QString::fromLatin1(key));
}

TEST_F(DamagedFilesTest, WholeFilesAndMissingOnesGiveNoLine) {
  EXPECT_EQ(Damaged(), QStringList());
  // A star file of 5-byte records, a second volume and a second database,
  // all whole.
  Touch(root_ + QStringLiteral("GSC.DAT"),
        charttest::BuildStarFile({5, {}, {}, {{1.0f, 10.0f, 12.0f, 0}, {1.1f, 10.0f, 13.0f, 0}}, false}));
  Touch(root_ + QStringLiteral("GENERAL/SAC1.DAT"), dat_);
  Touch(root_ + QStringLiteral("GENERAL/SAC1.IND"), ind_);
  Touch(root_ + QStringLiteral("DBLST/sac.dat"), dat_);
  Touch(root_ + QStringLiteral("DBLST/sac.ind"), ind_);
  EXPECT_EQ(Damaged(), QStringList());
  // Missing files are the installation check's to name.
  for (const char* name : {"TARVO.RES", "CONSTEL.DAT", "GSC.DAT", "CMBound.dat", "MWAY.dat", "GENERAL/SAC.IND", "DBLST/sac.dat"}) {
    ASSERT_TRUE(QFile::remove(root_ + QString::fromLatin1(name)));
  }
  EXPECT_EQ(Damaged(), QStringList());
}

TEST_F(DamagedFilesTest, EachDamagedFileIsNamedOnce) {
  const QByteArray resource = WholeResourceText();
  QByteArray noLimits = resource;
  noLimits.replace("limcons:", "limconz:");
  QByteArray badLength = constel_;
  badLength[36] = 6;  // record length 6 at position 37
  QByteArray zoneLong = constel_;
  const int zone = charttest::ZoneOf(kStarRa, kStarDec);
  charttest::PutI16(zoneLong, charttest::ZoneEntryPosition(zoneLong, zone) + 4, 2);  // two records where one is
  QByteArray brightLong = constel_;
  charttest::PutI32(brightLong, 63, 5000);  // 5000 bright stars where the file holds none
  const QByteArray record = dat_.left(200);
  QByteArray indexCut = ind_;
  indexCut.chop(2);

  struct Case {
    const char* Label;
    QString File;
    QByteArray Bytes;
    QString Expected;
  };
  const QString indexPath = root_ + QStringLiteral("GENERAL/SAC.IND");
  const QString datPath = root_ + QStringLiteral("GENERAL/SAC.DAT");
  const std::vector<Case> cases = {
      {"resource file cut short", "TARVO.RES", Cut(resource, 2000), Line("TARVO.RES", SectionWhy("limcons:"))},
      {"resource file without its last row", "TARVO.RES", Cut(resource, resource.lastIndexOf("0,0,0,0,1")),
       Line("TARVO.RES", SectionWhy("nutacion:"))},
      {"resource section missing", "TARVO.RES", noLimits, Line("TARVO.RES", SectionWhy("limcons:"))},
      {"star file cut short", "CONSTEL.DAT", Cut(constel_, 20000), Line("CONSTEL.DAT", kStarFileWhy)},
      {"star file without its last byte", "CONSTEL.DAT", Cut(constel_, constel_.size() - 1),
       Line("CONSTEL.DAT", kStarFileWhy)},
      {"star file record length 6", "CONSTEL.DAT", badLength, Line("CONSTEL.DAT", kStarFileWhy)},
      {"zone past the end", "CONSTEL.DAT", zoneLong, Line("CONSTEL.DAT", kStarFileWhy)},
      {"bright stars past the end", "CONSTEL.DAT", brightLong, Line("CONSTEL.DAT", kStarFileWhy)},
      {"faint star file cut short", "GSC.DAT", Cut(constel_, 5000), Line("GSC.DAT", kStarFileWhy)},
      {"boundary file cut inside a record", "CMBound.dat", ReadAll(root_ + QStringLiteral("CMBound.dat")).chopped(3),
       Line("CMBound.dat", QStringLiteral("It is not a whole number of 8-byte records."))},
      {"Milky Way file with a stray byte", "MWAY.dat", ReadAll(root_ + QStringLiteral("MWAY.dat")) + "x",
       Line("MWAY.dat", QStringLiteral("It is not a whole number of 8-byte records."))},
      {"records added without a new index", "GENERAL/SAC.DAT", dat_ + record + record + record + record,
       Line("GENERAL/SAC.DAT", QStringLiteral("The index file %1 does not match %2: it holds 27 bytes where 5 records "
                                              "need 131. Rebuild the index.")
                                   .arg(indexPath, datPath))},
      {"last record cut short", "GENERAL/SAC.DAT", dat_ + record.left(120),
       Line("GENERAL/SAC.DAT", QStringLiteral("The catalogue file %1 is damaged: its last record is cut short (320 "
                                              "bytes are not a whole number of 200-byte records).")
                                   .arg(datPath))},
      {"index cut short", "GENERAL/SAC.IND", indexCut,
       Line("GENERAL/SAC.DAT", QStringLiteral("The index file %1 does not match %2: it holds 25 bytes where 1 records "
                                              "need 27. Rebuild the index.")
                                   .arg(indexPath, datPath))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    const QString path = root_ + c.File;
    const QByteArray whole = QFile::exists(path) ? ReadAll(path) : QByteArray();
    Touch(path, c.Bytes);
    EXPECT_EQ(Damaged(), QStringList{c.Expected});
    if (whole.isEmpty()) {
      QFile::remove(path);
    } else {
      Touch(path, whole);
    }
    ASSERT_EQ(Damaged(), QStringList());
  }
}

TEST_F(DamagedFilesTest, ADamagedVolumeOfAnotherDatabaseIsNamed) {
  Touch(root_ + QStringLiteral("GENERAL/SAC1.DAT"), dat_);
  Touch(root_ + QStringLiteral("GENERAL/SAC1.IND"), ind_);
  Touch(root_ + QStringLiteral("GENERAL/SAC2.DAT"), dat_ + dat_);
  Touch(root_ + QStringLiteral("GENERAL/SAC2.IND"), ind_);
  Touch(root_ + QStringLiteral("VARST/SAC.DAT"), dat_.left(150));
  Touch(root_ + QStringLiteral("VARST/SAC.IND"), ind_);
  const QStringList damaged = Damaged();
  ASSERT_EQ(damaged.size(), 2);
  EXPECT_TRUE(damaged[0].startsWith(QStringLiteral("File ") + root_ + QStringLiteral("VARST/SAC.DAT could not be read. ")))
      << damaged[0].toStdString();
  EXPECT_TRUE(damaged[1].startsWith(QStringLiteral("File ") + root_ + QStringLiteral("GENERAL/SAC2.DAT could not be read. ")))
      << damaged[1].toStdString();
}

// The whole program: the damaged files named in one message before the
// windows come, the start going on, and nothing written into the folder.
TEST_F(DamagedFilesTest, TheStartNamesDamagedFilesAndGoesOn) {
  Touch(root_ + QStringLiteral("CONSTEL.DAT"), Cut(constel_, constel_.size() - 3));
  Touch(root_ + QStringLiteral("GENERAL/SAC.DAT"), dat_ + dat_ + dat_ + dat_ + dat_);
  // The fixture's placeholder resource file is named too (its line comes first).
  Touch(root_ + QStringLiteral("TARVO.RES"));
  Forget();
  damagedLines_ << Line("CONSTEL.DAT", kStarFileWhy)
                << Line("GENERAL/SAC.DAT",
                        QStringLiteral("The index file %1GENERAL/SAC.IND does not match %1GENERAL/SAC.DAT: it holds 27 "
                                       "bytes where 5 records need 131. Rebuild the index.")
                            .arg(root_));
  std::optional<testsupport::FolderSnapshot> before;
  StartProgram([&] { before.emplace(EntriesOf(root_)); });
  ASSERT_TRUE(before.has_value());
  EXPECT_EQ(EntriesOf(root_), *before);
  EXPECT_TRUE(Map().isVisible());
}

// An element file that is there but garbled (no "[DATA]" line) is named as
// one that could not be read, not as a missing one.
TEST_F(DamagedFilesTest, AGarbledCometFileIsNotCalledMissing) {
  const QString comets = root_ + QStringLiteral("EPHEM/COM_JPL.TXT");
  Touch(comets, QByteArray("\x8f\x12garbled\r\n[DAT A]\r\nLLLL JJJJ\r\n"));
  EXPECT_EQ(solarsys::ElementFileFailureText(comets),
            QStringLiteral("Database ") + comets + QStringLiteral(" could not be read"));
  ASSERT_TRUE(QFile::remove(comets));
  EXPECT_EQ(solarsys::ElementFileFailureText(comets),
            QStringLiteral("Database ") + comets + QStringLiteral(" not found in the efem folder"));
  Touch(comets, QByteArray("\x8f\x12garbled\r\n[DAT A]\r\nLLLL JJJJ\r\n"));
  Touch(root_ + QStringLiteral("TARVO.RES"));
  laterMessages_.push_back({QStringLiteral("Database ") + comets + QStringLiteral(" could not be read"),
                            QStringLiteral("Loading failed")});
  StartProgram();
  EXPECT_TRUE(Map().isVisible());
}

}  // namespace
}  // namespace apptest
