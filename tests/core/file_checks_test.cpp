#include "core/file_checks.h"
#include "core_fixture.h"

namespace {

using namespace core;
using coretest::CoreFixture;
using coretest::Touch;

const QString kCritical = QStringLiteral("Critical files not found");
const QString kAuxiliary = QStringLiteral("Auxiliary files not found");
const QString kCriticalEnd = QStringLiteral("\r\nUnable to start: Check the locations");
const QString kAuxiliaryEnd = QStringLiteral("\r\n(Not all image databases are available)");

class FileChecksTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // A complete installation, in letter cases that differ from the names
    // the checks ask for.
    QFile::remove(root_ + "TARVO.RES");
    Touch(root_ + "tarvo.res");
    QDir(root_ + "GENERAL").removeRecursively();
    Touch(root_ + "General/sac.dat");
    Touch(root_ + "General/Sac.Ind");
    CurrentChartState.ConstelFolder = root_ + "stars/";
    Touch(root_ + "stars/constel.dat");
    Touch(root_ + "DSS/n/1/n0001.jpg");
    Touch(root_ + "IMAGEDB/OpnCl/m45.jpg");
    Touch(root_ + "IMAGEDB/USER/mine.jpg");
  }
};

TEST_F(FileChecksTest, CompleteFoldersShowNothing) {
  EXPECT_EQ(CheckFiles(kCriticalFiles), -1);
  EXPECT_EQ(CheckFiles(kPictureFolders), -1);
}

TEST_F(FileChecksTest, CriticalFilesReportEachMissingFile) {
  struct Case {
    const char* what;
    QStringList remove;
    QString lines;
  };
  const std::vector<Case> cases = {
      // The resource file is also the data-root marker that stands for the
      // program file: its absence is one line.
      {"marker", {"tarvo.res"}, "ERR: Resource file not found\r\n"},
      {"constellation file", {"stars/constel.dat"}, "ERR: Constellation file not found\r\n"},
      {"index only", {"General/Sac.Ind"}, "ERR: General database not found\r\n"},
      {"both database files", {"General/sac.dat", "General/Sac.Ind"}, "ERR: General database not found\r\n"},
      {"marker and constellation file", {"tarvo.res", "stars/constel.dat"},
       "ERR: Resource file not found\r\nERR: Constellation file not found\r\n"},
  };
  for (const Case& c : cases) {
    for (const QString& name : c.remove) {
      ASSERT_TRUE(QFile::rename(root_ + name, root_ + name + ".away")) << c.what;
    }
    ExpectMessage(c.lines + kCriticalEnd, kCritical);
    EXPECT_EQ(CheckFiles(kCriticalFiles), 0) << c.what;
    prompts_.VerifyDone();
    for (const QString& name : c.remove) {
      QFile::rename(root_ + name + ".away", root_ + name);
    }
  }
  // A folder that does not exist fails its line; a folder named like a file
  // does not count as the file.
  CurrentChartState.ConstelFolder = QStringLiteral("/nonexistent/folder/");
  ExpectMessage("ERR: Constellation file not found\r\n" + kCriticalEnd, kCritical);
  EXPECT_EQ(CheckFiles(kCriticalFiles), 0);
  CurrentChartState.ConstelFolder = root_ + "other/";
  QDir().mkpath(root_ + "other/CONSTEL.DAT");
  ExpectMessage("ERR: Constellation file not found\r\n" + kCriticalEnd, kCritical);
  EXPECT_EQ(CheckFiles(kCriticalFiles), 0);
}

TEST_F(FileChecksTest, PictureFoldersReportEachEmptyFolder) {
  // Every folder empty or missing: all three lines.
  CurrentChartState.ImageFolders[1] = root_ + "none1/";
  CurrentChartState.ImageFolders[2] = root_ + "none2/";
  CurrentChartState.ImageFolders[3] = root_ + "none3/";
  ExpectMessage(QStringLiteral("WARNING: DSS folder seems void or cannot be located\r\n"
                               "WARNING: IMAGEDB folder seems void or cannot be located\r\n"
                               "WARNING: USER folder seems void or cannot be located\r\n") +
                    kAuxiliaryEnd,
                kAuxiliary);
  EXPECT_EQ(CheckFiles(kPictureFolders), 0);
  prompts_.VerifyDone();

  // Pictures only in the galaxy subfolder pass the classified check; a user
  // folder with only subfolders fails; survey pictures outside N/1 fail.
  Touch(root_ + "pics2/galxy/ngc224.jpg");
  QDir().mkpath(root_ + "pics3/sub/deeper");
  Touch(root_ + "pics3/sub/deeper/x.jpg");
  Touch(root_ + "pics1/N/2/n2000.jpg");
  QDir().mkpath(root_ + "pics1/N/1/empty");
  CurrentChartState.ImageFolders[1] = root_ + "pics1/";
  CurrentChartState.ImageFolders[2] = root_ + "pics2/";
  CurrentChartState.ImageFolders[3] = root_ + "pics3/";
  ExpectMessage(QStringLiteral("WARNING: DSS folder seems void or cannot be located\r\n"
                               "WARNING: USER folder seems void or cannot be located\r\n") +
                    kAuxiliaryEnd,
                kAuxiliary);
  EXPECT_EQ(CheckFiles(kPictureFolders), 0);
}

}  // namespace
