// The batch visibility run: a list file through the name lookup, the class
// boxes and a scripted prediction into the five result files, the report box
// bt(7), and the run button that takes no second run while one works.
#include "planner_fixture.h"

#include "catalog/active_object.h"
#include "core/control_names.h"
#include "planner/batch_config.h"
#include "planner/batch_run.h"
#include "toolbox/batch_panel.h"
#include "toolbox/time_colour_commands.h"

#include <QPlainTextEdit>
#include <QScrollBar>

#include <map>

namespace plannertest {
namespace {

// The scripted prediction: index and best magnification by first name.
struct Verdict {
  float Index;
  float Best;
};

const std::map<QString, Verdict> kPredictions = {
    {QStringLiteral("NGC 224"), {1.25f, 48.5f}},     // visible, "049" and "49"
    {QStringLiteral("OBJ EQUAL"), {0.7f, 120.0f}},   // exactly the threshold 0.7
    {QStringLiteral("OBJ LOW"), {-2.5f, 7.0f}},      // not visible
    {QStringLiteral("OBJ FLOOR"), {-9.0f, 10.0f}},   // not visible, no index shown
    {QStringLiteral("OBJ NONE"), {-999.0f, 0.0f}},   // no verdict: bypassed
};

catalog::ObjectRecord Rec(const char* name1, const char* name2, const char* type, const char* constellation) {
  return catalogtest::Record({{catalog::kFieldName1, name1},
                              {catalog::kFieldName2, name2},
                              {catalog::kFieldRaText, "01 00.0"},
                              {catalog::kFieldDecText, "+10 00"},
                              {catalog::kFieldConstellation, constellation},
                              {catalog::kFieldObjectType, type},
                              {catalog::kFieldMagnitude, "9.0"}});
}

// A list line padded to the 160 columns of a result line.
QByteArray Padded(const QByteArray& line) { return line + QByteArray(160 - line.size(), ' '); }

class BatchRunTest : public PlannerTest {
 protected:
  void SetUp() override {
    PlannerTest::SetUp();
    catalogtest::WriteVolume(root_ + QStringLiteral("GENERAL/"), 0,
                             {Rec("NGC 224", "M 31", "GALXY", "AND"), Rec("NGC 1976", "M 42", "BRTNB", "ORI"),
                              Rec("OBJ STAR", "", "STR", "LYR"), Rec("OBJ DOUBLE", "GCVS BETA LYR", "DBL", "LYR"),
                              Rec("OBJ NONEX", "", "NONEX", "CYG"), Rec("OBJ EQUAL", "", "OPNCL", "CAS"),
                              Rec("OBJ LOW", "", "GALXY", "UMA"), Rec("OBJ FLOOR", "", "GALXY", "UMA"),
                              Rec("OBJ NONE", "", "PLNNB", "VUL")});
    planner::RegisterBatchHooks();
    Box();
    Store().SetText(core::kBatchProjectBox, QStringLiteral("proj/"));
    Store().SetText(core::kBatchListBox, QStringLiteral("list.txt"));
    Store().SetText(toolbox::kBatchStemBox, QStringLiteral("night"));
    QDir().mkpath(root_ + QStringLiteral("proj"));
    // The button runs the batch with the scripted prediction.
    core::Hooks().Planner.RunBatchVisibility = [this] { planner::RunBatchVisibility(Predict()); };
  }

  planner::BatchPrediction Predict() {
    return [this](const catalog::ObjectRecord& rec, float& index, float& best) {
      ++predictions_;
      if (duringRun_) duringRun_();
      const auto it = kPredictions.find(rec.Name1.trimmed());
      index = it == kPredictions.end() ? 5.0f : it->second.Index;
      best = it == kPredictions.end() ? 100.0f : it->second.Best;
    };
  }

  ObjInfo& Box() {
    if (toolbox_ == nullptr) Create();
    return *toolbox_;
  }
  static core::ToolboxControlStore& Store() { return core::ToolboxControls(); }
  QPushButton* RunButton() { return Find<QPushButton>(core::ControlName(toolbox::kBatchButtons, 0)); }
  void Tick(int box, bool ticked) {
    Store().SetValue(core::ControlName(toolbox::kBatchClassChecks, box), ticked ? 1 : 0);
  }
  void WriteList(const QByteArray& bytes) { Touch(root_ + QStringLiteral("list.txt"), bytes); }
  QByteArray Result(int k, const QString& base = QStringLiteral("proj/night")) {
    return ReadAll(root_ + base + QLatin1String(planner::kBatchResultSuffixes[static_cast<std::size_t>(k)]));
  }
  static QString Report() { return Store().Text(toolbox::kBatchReportBox); }

  int predictions_ = 0;
  std::function<void()> duringRun_;
};

TEST_F(BatchRunTest, AListSortsIntoTheFiveFilesByteForByte) {
  Store().SetText(toolbox::kBatchThresholdBox, QStringLiteral("0.7"));
  const QByteArray m31 = "m31              00 42.7 +41 16 AND GALXY Andromeda";
  const QByteArray lines[] = {
      m31,
      "M 42             05 35.4 -05 27 ORI BRTNB Orion",  // BRTNB ticked: bypassed
      "OBJ EQUAL        extra",                           // the threshold: visible
      "OBJ LOW",                                          // shorter than 17
      "",                                                 // an empty name: not found
      "OBJ FLOOR        x",
      "OBJ NONE         y",                               // -999: bypassed
      "obj star         z",                               // STR unticked: rejected
      "NOWHERE 1        w",
  };
  QByteArray list;
  for (const QByteArray& line : lines) list += line + "\r\n";
  WriteList(list);
  const catalog::ObjectRecord objectBefore = catalog::ActiveObject;
  const core::ChartState stateBefore = core::CurrentChartState;

  RunButton()->click();

  EXPECT_EQ(Result(0), Padded(m31) + " +1.250 049  80\r\n" + Padded(lines[2]) + " +0.700 120  80\r\n");
  EXPECT_EQ(Result(1), Padded("OBJ LOW") + " -2.500 007  80\r\n" + Padded("OBJ FLOOR        x") + "   80\r\n");
  EXPECT_EQ(Result(2), lines[1] + "\r\n" + lines[6] + "\r\n");
  EXPECT_EQ(Result(3), lines[7] + "\r\n");
  EXPECT_EQ(Result(4), QByteArray("\r\nNOWHERE 1        w\r\n"));
  // The last summary (OBJ FLOOR's), the verdict of the last line (the name
  // as the list has it) and the counts; names not found count only in Obj.
  EXPECT_EQ(Report(), QStringLiteral("OBJ FLOOR GALXY UMA MaxVis= -9.000 OptMag= x10\r\n"
                                     "NOWHERE 1 = Not found\r\n"
                                     "Obj=9 Vis=2 NotV=2 Byp=2 Rej=1\r\n"
                                     "Results written to ") +
                          root_ + QStringLiteral("proj/"));
  EXPECT_EQ(predictions_, 5);
  EXPECT_TRUE(catalog::ActiveObject == objectBefore);
  EXPECT_TRUE(core::CurrentChartState == stateBefore);
  EXPECT_TRUE(RunButton()->isEnabled());
  EXPECT_TRUE(mapEnabled_);
}

TEST_F(BatchRunTest, TheReportShowsEachLineAsItGoes) {
  WriteList("m31\nM 42\nobj star\nOBJ NONE\n");
  std::vector<QString> seen;
  duringRun_ = [&seen] { seen.push_back(Report()); };
  const QString m31 = QStringLiteral("M 31 GALXY AND MaxVis= +1.250 OptMag= x49");
  RunButton()->click();
  // Each prediction sees the report of the line before it.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], QString());
  EXPECT_EQ(seen[1], m31 + QStringLiteral("\r\nOBJ STAR = Rejected\r\nObj=3 Vis=1 NotV=0 Byp=1 Rej=1"));
  // The verdicts of found objects carry the name as the lookup left it; the
  // report ends with the folder of the results.
  EXPECT_EQ(Report(), m31 + QStringLiteral("\r\nOBJ NONE = Bypassed\r\nObj=4 Vis=1 NotV=0 Byp=2 Rej=1\r\n") +
                          QString::fromLatin1(planner::kBatchWrittenToText) + root_ + QStringLiteral("proj/"));
}

// The class rules: which file a found object's line goes to, by its boxes.
TEST_F(BatchRunTest, TheLastRuleThatHoldsDecides) {
  struct Case {
    const char* Name;
    std::vector<std::pair<int, bool>> Boxes;
    int File;  // 2 bypassed, 3 rejected, 0 tested (visible)
  };
  const Case cases[] = {
      {"OBJ STAR", {{7, false}}, 3},
      {"OBJ STAR", {{7, true}}, 2},
      // DBL (box 0) then GCVS in the second name (box 1): box 1 decides.
      {"OBJ DOUBLE", {{0, true}, {1, false}}, 3},
      {"OBJ DOUBLE", {{0, false}, {1, true}}, 2},
      {"OBJ NONEX", {{2, false}}, 3},
      {"OBJ NONEX", {{2, true}}, 2},
      {"M 42", {{3, false}}, 3},
      {"M 31", {{0, false}, {1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {6, false}, {7, false}},
       0},
  };
  for (const Case& c : cases) {
    for (int box = 0; box < 8; ++box) Tick(box, true);
    for (const auto& [box, ticked] : c.Boxes) Tick(box, ticked);
    WriteList(QByteArray(c.Name) + "\r\n");
    RunButton()->click();
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Result(k).isEmpty(), k != c.File) << c.Name << " file " << k;
  }
}

TEST_F(BatchRunTest, TheThresholdReadsItsLeadingNumber) {
  struct Case {
    const char* Threshold;
    const char* Name;
    bool Visible;
  };
  const Case cases[] = {
      {"abc", "OBJ LOW", false},  // 0
      {"-3x", "OBJ LOW", true},   // -3
      {"", "M 31", true},         // 0
      {"1.25", "M 31", true},     // equal
      {"1.2500001", "M 31", false},
  };
  for (const Case& c : cases) {
    Store().SetText(toolbox::kBatchThresholdBox, QString::fromLatin1(c.Threshold));
    WriteList(QByteArray(c.Name));  // a last line without its end
    RunButton()->click();
    EXPECT_EQ(Result(c.Visible ? 0 : 1).isEmpty(), false) << c.Threshold;
    EXPECT_EQ(Result(c.Visible ? 1 : 0).isEmpty(), true) << c.Threshold;
  }
}

TEST(BatchResultLineTest, IndexMagnificationAndAperture) {
  struct Case {
    float Index;
    float Best;
    const char* Aperture;
    const char* Tail;
  };
  const Case cases[] = {
      {1.25f, 48.5f, "80", " +1.250 049  80"},    // 48.5 rounds half away from zero
      {0.0f, 5.0f, "1000", " +0.000 005 1000"},  // four digits kept whole
      {-0.0004f, 999.6f, "", " -0.000 1000    "}, // an empty aperture: three blanks
      {-8.9995f, 3.0f, "5", " -9.000 003   5"},   // above -9: shown
      {-9.0f, 3.0f, "80", "   80"},               // -9: two blanks before the aperture
      {-25.0f, 3.0f, "80", "   80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(planner::BatchResultLine("M 1", c.Index, c.Best, QString::fromLatin1(c.Aperture)),
              Padded("M 1") + c.Tail)
        << c.Index;
  }
  // A line past 160 columns is cut.
  const QByteArray longLine(200, 'x');
  EXPECT_EQ(planner::BatchResultLine(longLine, -20, 0, QStringLiteral("80")), QByteArray(160, 'x') + "   80");
  catalog::ObjectRecord rec;
  catalog::RecordField(catalog::kFieldObjectType, rec, QStringLiteral("GALXY"));
  catalog::RecordField(catalog::kFieldConstellation, rec, QStringLiteral("AND"));
  EXPECT_EQ(planner::BatchSummary(QStringLiteral("M 31"), rec, 1.25f, 48.5f),
            QStringLiteral("M 31 GALXY AND MaxVis= +1.250 OptMag= x49"));
  EXPECT_EQ(planner::BatchListName("  M 31     xxxxxxTAIL"), QStringLiteral("M 31     xxxxxx"));
  EXPECT_EQ(planner::BatchListLines("a\r\n\nb"), (QList<QByteArray>{"a", "", "b"}));
  EXPECT_EQ(planner::BatchListLines(""), QList<QByteArray>());
}

TEST_F(BatchRunTest, AnEmptyListMakesFiveEmptyFilesAndLeavesTheReport) {
  for (int k = 0; k < 5; ++k) Touch(root_ + QStringLiteral("proj/night") + planner::kBatchResultSuffixes[k], "old");
  Store().SetText(toolbox::kBatchReportBox, QStringLiteral("before"));
  WriteList("");
  RunButton()->click();
  for (int k = 0; k < 5; ++k) {
    EXPECT_TRUE(QFileInfo::exists(root_ + QStringLiteral("proj/night") + planner::kBatchResultSuffixes[k])) << k;
    EXPECT_EQ(Result(k), QByteArray()) << k;
  }
  EXPECT_EQ(Report(), QStringLiteral("before"));
}

// The results go into the project folder bt(0) whatever the output folder
// bt(3) says: empty, another folder of the root folder, a folder elsewhere,
// one that does not exist, or the one that its choosing button sets. The
// report ends with the project folder.
TEST_F(BatchRunTest, TheResultsGoIntoTheProjectFolderWhateverTheOutputFolder) {
  WriteList("M 31\nM 42\n");
  const QString project = root_ + QStringLiteral("proj/");
  const QString out = root_ + QStringLiteral("out/");
  const QString elsewhere = temp_.path() + QStringLiteral("/elsewhere/");
  const QString chosen = temp_.path() + QStringLiteral("/chosen/");
  for (const QString& folder : {out, elsewhere, chosen}) QDir().mkpath(folder);
  const auto clearAll = [&] {
    for (const QString& folder : {project, out, elsewhere, chosen}) {
      for (const QString& name : QDir(folder).entryList(QDir::Files)) QFile::remove(folder + name);
    }
  };
  const auto expectResultsInTheProjectFolderOnly = [&] {
    EXPECT_EQ(ReadAll(project + QStringLiteral("night_1-visible.txt")), Padded("M 31") + " +1.250 049  80\r\n");
    EXPECT_EQ(ReadAll(project + QStringLiteral("night_3-bypassed.txt")), QByteArray("M 42\r\n"));
    for (const QString& folder : {project, out, elsewhere, chosen}) {
      EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), folder == project ? 5 : 0) << folder.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(root_ + QStringLiteral("missing")));
    EXPECT_TRUE(Report().endsWith(QStringLiteral("\r\nResults written to ") + project)) << Report().toStdString();
  };
  const QString cases[] = {QString(), QStringLiteral("  "), QStringLiteral("out/"), elsewhere,
                           QStringLiteral("missing/")};
  for (const QString& output : cases) {
    SCOPED_TRACE(output.toStdString());
    clearAll();
    Store().SetText(core::kBatchOutputBox, output);
    RunButton()->click();
    EXPECT_EQ(Store().Text(core::kBatchOutputBox), output);
    expectResultsInTheProjectFolderOnly();
  }

  // A set-up file whose OUTPUT_DIR= differs from ATLAS_FOLDER=: the panel
  // shows both, and the results go into the project folder.
  {
    SCOPED_TRACE("BATCH_CONFIG.INI");
    clearAll();
    Touch(root_ + QStringLiteral("BATCH_CONFIG.INI"), "ATLAS_FOLDER=proj\r\nINPUT_LIST_FILE=list.txt\r\nOUTPUT_DIR=out\r\n");
    core::Hooks().Planner.LoadBatchConfig();
    EXPECT_EQ(Store().Text(core::kBatchProjectBox), QStringLiteral("proj/"));
    EXPECT_EQ(Store().Text(core::kBatchOutputBox), QStringLiteral("out/"));
    RunButton()->click();
    expectResultsInTheProjectFolderOnly();
  }

  // The choosing button's command still sets the output folder box; the
  // next run still writes into the project folder.
  {
    SCOPED_TRACE("chosen");
    clearAll();
    prompts_.ExpectFolder(QStringLiteral("Output folder (lists, maps, etc)"), chosen.chopped(1));
    toolbox::TimeColourFileCommand(core::ToolboxCommandId::BatchOutputFolder);
    prompts_.VerifyDone();
    EXPECT_EQ(Store().Text(core::kBatchOutputBox), chosen);
    RunButton()->click();
    expectResultsInTheProjectFolderOnly();
  }
}

// The report box is high enough for the whole report, the folder of the
// results on its last line included, without scrolling.
TEST_F(BatchRunTest, TheReportBoxShowsTheFolderLineWhole) {
  WriteList("M 31\n");
  RunButton()->click();
  auto* box = Find<QPlainTextEdit>(toolbox::kBatchReportBox);
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->document()->blockCount(), 4);
  EXPECT_TRUE(Report().endsWith(QStringLiteral("Results written to ") + root_ + QStringLiteral("proj/")));
  const double needed = 4 * box->fontMetrics().lineSpacing() + 2 * box->document()->documentMargin();
  // The room inside the frame, less a scroll bar that a long line brings.
  const int room = box->height() - 2 * box->frameWidth() - box->horizontalScrollBar()->sizeHint().height();
  EXPECT_GE(room, needed);
}

// A project folder that cannot take the results is named before the first
// line is looked up: nothing is written anywhere.
TEST_F(BatchRunTest, AProjectFolderThatCannotBeWrittenIsToldAndLosesNothing) {
  WriteList("M 31\n");
  // A file where the folder would be, and a folder that is not there.
  Touch(root_ + QStringLiteral("taken"), "a file");
  for (const QString& project : {QStringLiteral("taken/"), QStringLiteral("missing/")}) {
    SCOPED_TRACE(project.toStdString());
    Store().SetText(core::kBatchProjectBox, project);
    Store().SetText(toolbox::kBatchReportBox, QStringLiteral("before"));
    predictions_ = 0;
    RunButton()->click();
    EXPECT_EQ(Report(), QStringLiteral("Could not write ") + root_ + project + QStringLiteral("night_1-visible.txt"));
    EXPECT_EQ(predictions_, 0);
    EXPECT_FALSE(QFileInfo::exists(root_ + QStringLiteral("missing")));
    EXPECT_EQ(ReadAll(root_ + QStringLiteral("taken")), QByteArray("a file"));
  }
  // With an empty list as well: the message, not the report as it was.
  WriteList("");
  Store().SetText(toolbox::kBatchReportBox, QStringLiteral("before"));
  RunButton()->click();
  EXPECT_EQ(Report(), QStringLiteral("Could not write ") + root_ + QStringLiteral("missing/night_1-visible.txt"));
}

TEST_F(BatchRunTest, TheOldResultsStayWholeUntilTheRunReplacesThem) {
  // A run cut short (the program killed) must not leave the results of the
  // last run emptied: while it runs, the old files are still there, whole.
  for (int k = 0; k < 5; ++k) Touch(root_ + QStringLiteral("proj/night") + planner::kBatchResultSuffixes[k], "old\r\n");
  WriteList("M 31\nOBJ LOW\n");
  std::vector<QByteArray> seen;
  duringRun_ = [this, &seen] {
    for (int k = 0; k < 5; ++k) seen.push_back(Result(k));
  };
  RunButton()->click();
  EXPECT_EQ(seen, std::vector<QByteArray>(10, "old\r\n"));
  // Then every file holds what this run found, the empty ones included.
  EXPECT_EQ(Result(0), Padded("M 31") + " +1.250 049  80\r\n");
  EXPECT_EQ(Result(1), Padded("OBJ LOW") + " -2.500 007  80\r\n");
  for (int k = 2; k < 5; ++k) EXPECT_EQ(Result(k), QByteArray()) << k;
}

TEST_F(BatchRunTest, FoldersAndFilesAreTakenInTheRootFolder) {
  WriteList("M 31\n");
  // An empty project folder is the root folder; the folder text gains its '/'.
  Store().SetText(core::kBatchProjectBox, QString());
  RunButton()->click();
  EXPECT_FALSE(Result(0, QStringLiteral("night")).isEmpty());
  Store().SetText(core::kBatchProjectBox, QStringLiteral("proj"));
  Store().SetText(toolbox::kBatchStemBox, QStringLiteral("b"));
  RunButton()->click();
  EXPECT_FALSE(Result(0, QStringLiteral("proj/b")).isEmpty());
  // Absolute paths stay as they are.
  const QString elsewhere = temp_.path() + QStringLiteral("/elsewhere/");
  QDir().mkpath(elsewhere);
  Touch(elsewhere + QStringLiteral("l.txt"), "M 42\n");
  Store().SetText(core::kBatchProjectBox, elsewhere);
  Store().SetText(core::kBatchListBox, elsewhere + QStringLiteral("l.txt"));
  RunButton()->click();
  EXPECT_EQ(ReadAll(elsewhere + QStringLiteral("b_3-bypassed.txt")), QByteArray("M 42\r\n"));
}

TEST_F(BatchRunTest, AFailureEndsTheRunAndSaysWhat) {
  const catalog::ObjectRecord objectBefore = catalog::ActiveObject;
  const core::ChartState stateBefore = core::CurrentChartState;
  // No list file: nothing is created.
  Store().SetText(core::kBatchListBox, QStringLiteral("missing.txt"));
  RunButton()->click();
  EXPECT_EQ(Report(), QStringLiteral("Could not read ") + root_ + QStringLiteral("missing.txt"));
  EXPECT_FALSE(QFileInfo::exists(root_ + QStringLiteral("proj/night_1-visible.txt")));
  // A result file that cannot be made: the run stops before the first line.
  Store().SetText(core::kBatchListBox, QStringLiteral("list.txt"));
  WriteList("M 31\n");
  QDir().mkpath(root_ + QStringLiteral("proj/night_3-bypassed.txt"));
  RunButton()->click();
  EXPECT_EQ(Report(), QStringLiteral("Could not write ") + root_ + QStringLiteral("proj/night_3-bypassed.txt"));
  EXPECT_EQ(predictions_, 0);
  // A project folder that does not exist.
  Store().SetText(core::kBatchProjectBox, QStringLiteral("nofolder/"));
  RunButton()->click();
  EXPECT_EQ(Report(), QStringLiteral("Could not write ") + root_ + QStringLiteral("nofolder/night_1-visible.txt"));
  EXPECT_TRUE(catalog::ActiveObject == objectBefore);
  EXPECT_TRUE(core::CurrentChartState == stateBefore);
  EXPECT_TRUE(RunButton()->isEnabled());
}

TEST_F(BatchRunTest, AClickDuringARunStartsNothing) {
  WriteList("M 31\nOBJ LOW\n");
  int clicks = 0;
  duringRun_ = [this, &clicks] {
    if (clicks++ > 0) return;
    EXPECT_FALSE(RunButton()->isEnabled());
    EXPECT_TRUE(planner::BatchRunUnderWay());
    RunButton()->click();
    core::Hooks().Planner.RunBatchVisibility();
    planner::RunBatchVisibility(Predict());
  };
  RunButton()->click();
  EXPECT_EQ(predictions_, 2);
  EXPECT_EQ(Result(0), Padded("M 31") + " +1.250 049  80\r\n");
  EXPECT_FALSE(planner::BatchRunUnderWay());
  EXPECT_TRUE(RunButton()->isEnabled());
}

TEST_F(BatchRunTest, TheProgramRunsTheRealPrediction) {
  // Registered as the program does: the real prediction. The root folder's
  // resource file has no contrast table, so no verdict can be reached and
  // the object is bypassed.
  planner::RegisterBatchHooks();
  ASSERT_TRUE(core::Hooks().Planner.CompileOutlines);
  WriteList("M 31\n");
  RunButton()->click();
  EXPECT_EQ(Result(2), QByteArray("M 31\r\n"));
  EXPECT_EQ(predictions_, 0);
}

}  // namespace
}  // namespace plannertest

