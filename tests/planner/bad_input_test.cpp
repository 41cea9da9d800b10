// Bad texts in the batch panel's boxes. A list file name that names no file
// ends the run with its report and writes nothing; the threshold reads the
// number a text begins with (0 when none); the aperture and the limit reach
// the prediction, which gives no verdict for an aperture that is no number;
// a stem no file can be named after is reported and nothing is written; a
// project folder box that names no folder is reported the same way.
#include "planner_fixture.h"

#include "core/control_names.h"
#include "planner/batch_config.h"
#include "planner/batch_run.h"
#include "support/bad_texts.h"
#include "support/folder_snapshot.h"
#include "platform/paths.h"
#include "toolbox/batch_panel.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace plannertest {
namespace {

using testsupport::BadText;
using testsupport::CommonBadTexts;
using testsupport::FolderSnapshot;

class BadInputPlanner : public PlannerTest {
 protected:
  void SetUp() override {
    PlannerTest::SetUp();
    planner::RegisterBatchHooks();
    Create();
    Box(core::kBatchProjectBox)->setText(QStringLiteral("proj/"));
    Box(core::kBatchListBox)->setText(QStringLiteral("list.txt"));
    Box(toolbox::kBatchStemBox)->setText(QStringLiteral("night"));
    QDir().mkpath(root_ + QStringLiteral("proj"));
    Touch(root_ + QStringLiteral("list.txt"), "M 31\r\nM 42\r\n");
  }
  QLineEdit* Box(const QString& name) { return Find<QLineEdit>(name); }
  void Run() { Find<QPushButton>(core::ControlName(toolbox::kBatchButtons, 0))->click(); }
  static QString Report() { return core::ToolboxControls().Text(toolbox::kBatchReportBox); }
  QByteArray Result(int k) {
    return ReadAll(root_ + QStringLiteral("proj/night") +
                   QLatin1String(planner::kBatchResultSuffixes[static_cast<std::size_t>(k)]));
  }
  // The run's own files: the five result files of the stem "night".
  static std::string ResultFilesOnly(const std::string& differences) {
    std::string others;
    std::size_t start = 0;
    while (start < differences.size()) {
      const std::size_t end = differences.find('\n', start);
      const std::string line = differences.substr(start, end - start);
      if (line.find("root/proj/night_") == std::string::npos) others += line + '\n';
      start = end + 1;
    }
    return others;
  }
};

// A list file box that names no readable file: the report says so and not one
// file is made or changed.
TEST_F(BadInputPlanner, ListFileBoxThatNamesNoFileWritesNothing) {
  std::vector<BadText> cases = CommonBadTexts();
  cases.push_back({"missing file", QStringLiteral("nolist.txt")});
  cases.push_back({"a folder", QStringLiteral("proj")});
  const FolderSnapshot before(temp_.path());
  for (const BadText& c : cases) {
    SCOPED_TRACE(c.Label);
    Box(core::kBatchListBox)->setText(c.Text);
    Run();
    EXPECT_TRUE(Report().startsWith(QStringLiteral("Could not read "))) << Report().left(80).toStdString();
    EXPECT_EQ(FolderSnapshot(temp_.path()).Differences(before), "");
    prompts_.VerifyDone();
  }
}

// The threshold reads the leading number ("1,5" is 1); a text without one is
// 0. The scripted prediction puts M 31 at 1.25 and everything else at -0.5.
TEST_F(BadInputPlanner, ThresholdBoxReadsTheLeadingNumber) {
  core::Hooks().Planner.RunBatchVisibility = [] {
    planner::RunBatchVisibility([](const catalog::ObjectRecord& rec, float& index, float& best) {
      index = rec.Name1.trimmed() == QStringLiteral("NGC 224") ? 1.25f : -0.5f;
      best = 50;
    });
  };
  Touch(root_ + QStringLiteral("list.txt"), "M 31\r\nNGC 1976\r\n");
  struct Case {
    BadText Typed;
    int Visible;  // lines in "_1-visible.txt"
  };
  std::vector<Case> cases;
  for (const BadText& c : CommonBadTexts()) {
    // 10,000 nines read as 0 (beyond the number reading), like no number.
    cases.push_back({c, 1});
  }
  cases.push_back({{"comma", QStringLiteral("1,5")}, 1});  // 1: M 31 reaches it
  cases.push_back({{"comma above", QStringLiteral("1,3")}, 1});
  cases.push_back({{"above both", QStringLiteral("2")}, 0});
  cases.push_back({{"far below", QStringLiteral("-1e30")}, 1});
  const FolderSnapshot before(temp_.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed.Label);
    Box(toolbox::kBatchThresholdBox)->setText(c.Typed.Text);
    Run();
    const QByteArray visible = Result(0);
    EXPECT_EQ(static_cast<int>(visible.count("\r\n")), c.Visible);
    if (c.Visible > 0) {
      EXPECT_TRUE(visible.startsWith("M 31"));
    }
    prompts_.VerifyDone();
  }
  EXPECT_EQ(ResultFilesOnly(FolderSnapshot(temp_.path()).Differences(before)), "");
}

// The aperture and the limit go to the real prediction: what reads as no
// aperture gives no verdict (bypassed); the run ends with its counts, and
// only its result files are written.
TEST_F(BadInputPlanner, ApertureAndLimitBoxesReachThePredictionWithoutAFault) {
  std::vector<BadText> cases = CommonBadTexts();
  cases.push_back({"comma", QStringLiteral("1,5")});
  cases.push_back({"negative", QStringLiteral("-80")});
  cases.push_back({"huge", QStringLiteral("1e30")});
  const FolderSnapshot before(temp_.path());
  for (const QString& box : {core::kBatchApertureBox, core::kBatchLimitBox}) {
    for (const BadText& c : cases) {
      SCOPED_TRACE(box.toStdString() + " " + c.Label);
      Box(box)->setText(c.Text);
      Run();
      EXPECT_TRUE(Report().contains(QStringLiteral("Obj=2 "))) << Report().left(200).toStdString();
      prompts_.VerifyDone();
    }
    Box(box)->setText(box == core::kBatchApertureBox ? QStringLiteral("80") : QStringLiteral("6.5"));
  }
  EXPECT_EQ(ResultFilesOnly(FolderSnapshot(temp_.path()).Differences(before)), "");
}

// The stem names the result files: one no file can be named after (too long)
// is reported and nothing is written; others name the files as typed.
TEST_F(BadInputPlanner, StemBoxThatNamesNoFileIsReported) {
  const FolderSnapshot before(temp_.path());
  Box(toolbox::kBatchStemBox)->setText(QString(testsupport::kVeryLongText, QLatin1Char('x')));
  Run();
  EXPECT_TRUE(Report().startsWith(QStringLiteral("Could not write "))) << Report().left(80).toStdString();
  EXPECT_EQ(FolderSnapshot(temp_.path()).Differences(before), "");
  prompts_.VerifyDone();
}

// The project folder and the stem name the result files. Each bad text
// either names files the folder can hold, and the run writes its five
// results there, or is reported with "Could not write" before anything is
// written: a folder that is not there, a name too long.
TEST_F(BadInputPlanner, ProjectAndStemBoxesNameTheResultsOrAreReported) {
  std::vector<BadText> cases = CommonBadTexts();
  cases.push_back({"a missing subfolder", QStringLiteral("sub/night")});
  cases.push_back({"decimal comma", QStringLiteral("1,5")});
  for (const QString& box : {core::kBatchProjectBox, toolbox::kBatchStemBox}) {
    for (const BadText& c : cases) {
      SCOPED_TRACE(box.toStdString() + " " + c.Label);
      Box(core::kBatchProjectBox)->setText(QStringLiteral("proj/"));
      Box(toolbox::kBatchStemBox)->setText(QStringLiteral("night"));
      Box(box)->setText(c.Text);
      const QString folder = box == core::kBatchProjectBox ? root_ + c.Text : root_ + QStringLiteral("proj");
      const QString stem = box == toolbox::kBatchStemBox ? c.Text : QStringLiteral("night");
      const QString base = platform::JoinPath(platform::FolderText(folder), stem);
      const FolderSnapshot before(temp_.path());
      Run();
      prompts_.VerifyDone();
      const bool folderThere = QFileInfo(QFileInfo(base + QStringLiteral("_x")).absolutePath()).isDir();
      const bool tooLong = c.Text.size() >= testsupport::kVeryLongText;
      if (!folderThere || tooLong) {
        EXPECT_TRUE(Report().startsWith(QStringLiteral("Could not write "))) << Report().left(80).toStdString();
        EXPECT_EQ(FolderSnapshot(temp_.path()).Differences(before), "");
        continue;
      }
      EXPECT_TRUE(Report().contains(QStringLiteral("Obj=2 "))) << Report().left(200).toStdString();
      for (const char* suffix : planner::kBatchResultSuffixes) {
        const QString path = base + QLatin1String(suffix);
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        QFile::remove(path);
      }
    }
  }
}

}  // namespace
}  // namespace plannertest
