// The sample user files the pipeline installs, seen by the program as it
// starts: the Messier list PROGRAM.OBS in both list boxes with positions that
// agree with the databases, the batch set-up of a fresh data folder (the
// handbook's example) that shows the batch panel, and a folder without a
// set-up, where the panel stays hidden. Then the shipped documents through
// the program's viewers: each handbook opens in the map's document viewer,
// the quick reference opens whole in the text viewer, the slide show pages
// through every slide of HELP.INF, and the shipped batch set-up runs the
// sample name list into its five result files.
#include "app_fixture.h"

#include "catalog/name_lookup.h"
#include "catalog/observing_list.h"
#include "catalog/record_helpers.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "help/help_documents.h"
#include "help/text_viewer.h"
#include "help/visual_help.h"
#include "mapwin/map_window.h"
#include "planner/batch_run.h"
#include "planner/prog_obs.h"
#include "platform/codepage.h"
#include "toolbox/obj_info.h"

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <cmath>

namespace apptest {
namespace {

// Half the last digit of the list's position texts: a tenth of a minute of
// time and a whole arc minute.
constexpr double kRaToleranceHours = 0.05 / 60;
constexpr double kDecToleranceDegrees = 0.5 / 60;
// The page of the Adds tab's strip SSTab5 that holds the maintenance strip.
constexpr int kSystemPage = 4;

const QStringList kBatchKeys = {QStringLiteral("ATLAS_FOLDER="), QStringLiteral("INPUT_LIST_FILE="),
                                QStringLiteral("OUTPUT_DIR=")};

// The lines of a Windows-1252 text file with CR LF line ends.
QStringList FileLines(const QString& path) {
  QString text = platform::DecodeCp1252(ReadAll(path));
  if (text.endsWith(QStringLiteral("\r\n"))) text.chop(2);
  return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
}

// The example set-up of the handbook's source: the block of fixed lines that
// names the batch keys.
QStringList HandbookBatchExample() {
  const QString source =
      QString::fromUtf8(ReadAll(QStringLiteral(ORVANTIX_SOURCE_DIR "/data/docs/handbook.txt")));
  const QStringList blocks = source.split(QStringLiteral("```"));
  for (qsizetype i = 1; i < blocks.size(); i += 2) {
    if (!blocks[i].contains(kBatchKeys[0])) continue;
    QStringList lines = blocks[i].split(u'\n');
    lines.removeFirst();  // the rest of the opening line
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
  }
  return {};
}

bool ExistsInAnyCase(const QString& folder, const QString& name) {
  for (const QString& entry : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

class ShippedFilesPipelineData : public PipelineStartTest {
 protected:
  void SetUp() override {
    PipelineStartTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    catalog::ObservingList().ForgetLines();
    ASSERT_TRUE(core::WriteIniFile(1));
  }
  void TearDown() override {
    PipelineStartTest::TearDown();
    catalog::ObservingList().ForgetLines();
  }

  static void Start() {
    app::RegisterProgramHooks();
    app::ProgramWindows windows;
    app::Main(windows);
  }
};

TEST_F(ShippedFilesPipelineData, SampleListLoadsIntoBothBoxesAtTheDatabasesPositions) {
  const QString path = root_ + QStringLiteral("PROGRAM.OBS");
  ASSERT_TRUE(QFileInfo(path).isFile());
  const QStringList lines = FileLines(path);
  ASSERT_GE(lines.size(), 105) << "the sample holds a line per Messier object the databases resolve";
  Start();
  prompts_.VerifyDone();

  // Both boxes hold every line, in order: the whole lines and their first 14
  // characters.
  EXPECT_EQ(catalog::ObservingList().Lines(), lines);
  toolbox::ObjInfo* box = toolbox::ObjInfo::Existing();
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(toolbox::Controls(*box).Prog->count(), lines.size());
  planner::ProgObs& window = planner::ProgObs::Instance();
  ASSERT_EQ(window.List1->count(), lines.size());
  for (int i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(toolbox::Controls(*box).Prog->item(i)->text(), lines[i].left(14)) << i;
    EXPECT_EQ(window.List1->item(i)->text(), lines[i]) << i;
  }

  // Each line names its object and places it where the databases do, within
  // half the last digit of its position texts.
  QSet<QString> names;
  for (const QString& line : lines) {
    ASSERT_EQ(line.size(), 122) << line.toStdString();
    QString name = line.left(17).trimmed();
    const QString label = name;
    names.insert(label);
    catalog::ObjectRecord rec;
    float ra = 0;
    float dec = 0;
    std::int16_t found = 0;
    core::ChartState state = core::CurrentChartState;
    catalog::FindObjectByName(name, state, rec, ra, dec, found);
    ASSERT_EQ(found, 1) << label.toStdString();
    catalog::ObjectRecord scratch;
    scratch.RaText = line.mid(17, 7);
    scratch.DecText = line.mid(25, 6);
    float listRa = 0;
    float listDec = 0;
    catalog::ParseRecordRaDec(scratch, listRa, listDec);
    double dRa = std::fabs(double(listRa) - ra);
    dRa = std::min(dRa, 24 - dRa);
    EXPECT_LE(dRa, kRaToleranceHours + 1e-6) << label.toStdString() << " " << line.mid(17, 14).toStdString();
    EXPECT_LE(std::fabs(double(listDec) - dec), kDecToleranceDegrees + 1e-6)
        << label.toStdString() << " " << line.mid(17, 14).toStdString();
  }
  // One line per object, the first and the last of the catalogue among them.
  EXPECT_EQ(names.size(), lines.size());
  EXPECT_TRUE(names.contains(QStringLiteral("M1")));
  EXPECT_TRUE(names.contains(QStringLiteral("M110")));
}

TEST_F(ShippedFilesPipelineData, ShippedSetUpIsTheHandbookExampleAndShowsTheBatchPanel) {
  const QStringList example = HandbookBatchExample();
  ASSERT_FALSE(example.isEmpty()) << "no example set-up in the handbook";
  // Each key stands at the start of its line; the notes hold no key text.
  for (const QString& key : kBatchKeys) {
    int lines = 0;
    for (const QString& line : example) {
      if (line.contains(key)) {
        EXPECT_TRUE(line.startsWith(key)) << line.toStdString();
        ++lines;
      }
    }
    EXPECT_EQ(lines, 1) << key.toStdString();
  }
  // A fresh data folder holds the example as the handbook shows it.
  EXPECT_EQ(FileLines(seriestest::PipelineDataRoot() + QStringLiteral("BATCH_CONFIG.INI")), example);
  Start();
  prompts_.VerifyDone();
  core::ToolboxControlStore& store = core::ToolboxControls();
  EXPECT_EQ(store.Text(core::kBatchProjectBox), QStringLiteral("BATCH/"));
  EXPECT_EQ(store.Text(core::kBatchListBox), QStringLiteral("BATCH/SAMPLE_LIST.TXT"));
  EXPECT_EQ(store.Text(core::kBatchOutputBox), QStringLiteral("BATCH/"));
  toolbox::ObjInfo* box = toolbox::ObjInfo::Existing();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(toolbox::Controls(*box).SSTab13->isHidden());
  // The list it names is the sample the pipeline installs, names that the
  // batch run looks up one a line.
  const QStringList names = FileLines(root_ + QStringLiteral("BATCH/SAMPLE_LIST.TXT"));
  EXPECT_GE(names.size(), 10);
  for (const QString& name : names) EXPECT_LE(name.size(), 17) << name.toStdString();
}

TEST_F(ShippedFilesPipelineData, FolderWithoutTheSetUpHidesThePanel) {
  // The test's folder without the set-up the data folder ships.
  ASSERT_TRUE(QFile::remove(root_ + QStringLiteral("BATCH_CONFIG.INI")));
  EXPECT_FALSE(ExistsInAnyCase(root_, QStringLiteral("BATCH_CONFIG.INI")));
  EXPECT_TRUE(ExistsInAnyCase(root_, QStringLiteral("BATCH")));
  Start();
  prompts_.VerifyDone();
  toolbox::ObjInfo* box = toolbox::ObjInfo::Existing();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(toolbox::Controls(*box).SSTab13->isHidden());
  EXPECT_EQ(core::ToolboxControls().Text(core::kBatchListBox), QString());
}

class ShippedContentPipelineData : public PipelineStartTest {
 protected:
  void SetUp() override {
    PipelineStartTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(core::WriteIniFile(1));
  }

  static void Start() {
    app::RegisterProgramHooks();
    app::ProgramWindows windows;
    app::Main(windows);
  }
};

TEST_F(ShippedContentPipelineData, EveryHandbookOpensInTheDocumentViewer) {
  struct Case {
    core::HelpDocument Item;
    const char* Title;
  };
  const Case cases[] = {
      {core::HelpDocument::Handbook, "Orvantix handbook"},
      {core::HelpDocument::VisibilityNotes, "Prediction of visibility"},
      {core::HelpDocument::DeepSkyHandbook, "Deep-sky observing with Orvantix"},
  };
  Start();
  mapwin::MapWindow& map = mapwin::MapWindow::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    map.RTF1->hide();
    map.RTF1->clear();
    core::Hooks().Help.OpenHelpDocument(c.Item);
    QCoreApplication::processEvents();
    EXPECT_TRUE(map.RTF1->isVisible());
    const QString text = map.RTF1->toPlainText();
    EXPECT_TRUE(text.startsWith(QString::fromLatin1(c.Title))) << text.left(80).toStdString();
    EXPECT_GT(text.size(), 1000);
    EXPECT_EQ(map.windowTitle(), help::kDocumentCaption);
  }
  // No loading error or any other question on the way.
  prompts_.VerifyDone();
}

TEST_F(ShippedContentPipelineData, TheQuickReferenceOpensWholeInTheTextViewer) {
  const QStringList lines = FileLines(root_ + QStringLiteral("README.TXT"));
  ASSERT_GT(lines.size(), 20);
  ASSERT_LT(lines.size(), 10001);
  Start();
  core::Hooks().Help.ShowClipboardList(QStringList(), -1, QString());
  QCoreApplication::processEvents();
  help::Clipb* viewer = help::Clipb::Existing();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->ReadmeMode(), -1);
  ASSERT_EQ(viewer->List1->count(), lines.size());
  for (int i = 0; i < lines.size(); ++i) EXPECT_EQ(viewer->List1->item(i)->text(), lines[i]) << i;
  viewer->CloseViewer();
  prompts_.VerifyDone();
}

TEST_F(ShippedContentPipelineData, TheSlideShowPagesThroughEverySlideOfTheList) {
  // HELP.INF names each slide once, and each names a picture that exists.
  const QStringList lines = FileLines(root_ + QStringLiteral("HELP/HELP.INF"));
  ASSERT_FALSE(lines.isEmpty());
  QStringList files;
  for (const QString& line : lines) {
    const QString file = line.section(u'=', 0, 0).trimmed();
    EXPECT_FALSE(files.contains(file, Qt::CaseInsensitive)) << file.toStdString();
    EXPECT_TRUE(QFileInfo(root_ + QStringLiteral("HELP/") + file).isFile()) << file.toStdString();
    files << file;
  }
  ASSERT_TRUE(QFileInfo(root_ + QStringLiteral("HELP/HELP1.JPG")).isFile());

  Start();
  help::VisualHelp window;
  ASSERT_EQ(window.Slides().size(), static_cast<std::size_t>(lines.size()));
  ASSERT_EQ(window.Combo1->count(), lines.size());
  window.show();
  QCoreApplication::processEvents();
  for (int i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(window.Command2[0]->isEnabled(), i > 0);
    EXPECT_EQ(window.Command2[1]->isEnabled(), i + 1 < lines.size());
    EXPECT_TRUE(window.ShownPicture().endsWith(files[i], Qt::CaseInsensitive)) << window.ShownPicture().toStdString();
    if (i + 1 < lines.size()) window.Command2[1]->click();
  }
  window.close();
  prompts_.VerifyDone();
}

TEST_F(ShippedContentPipelineData, TheShippedBatchSetUpRunsTheSampleList) {
  // The run writes into BATCH/: here a folder of the test's own with the
  // sample list, never the shared data folder; the set-up is the one the
  // data folder ships.
  const QString batch = root_ + QStringLiteral("BATCH");
  const QStringList names = FileLines(batch + QStringLiteral("/SAMPLE_LIST.TXT"));
  ASSERT_FALSE(names.isEmpty());
  const QByteArray sample = ReadAll(batch + QStringLiteral("/SAMPLE_LIST.TXT"));
  ASSERT_TRUE(QFile::remove(batch));
  ASSERT_TRUE(QDir().mkpath(batch));
  Touch(batch + QStringLiteral("/SAMPLE_LIST.TXT"), sample);
  ASSERT_EQ(FileLines(root_ + QStringLiteral("BATCH_CONFIG.INI")), HandbookBatchExample());

  Start();
  // The run starts from the panel's button, as a user starts it.
  toolbox::ObjInfo* box = toolbox::ObjInfo::Existing();
  ASSERT_NE(box, nullptr);
  ASSERT_FALSE(toolbox::Controls(*box).SSTab13->isHidden());
  toolbox::Controls(*box).SSTab1->setCurrentIndex(toolbox::kAddsTab);
  toolbox::Controls(*box).SSTab5->setCurrentIndex(kSystemPage);
  toolbox::Controls(*box).SSTab13->setCurrentIndex(toolbox::kBatchConfigPage);
  auto* filter = box->findChild<QPushButton*>(QStringLiteral("Command12(0)"));
  ASSERT_NE(filter, nullptr);
  ASSERT_TRUE(filter->isVisible());
  QTest::mouseClick(filter, Qt::LeftButton);
  QCoreApplication::processEvents();
  ASSERT_FALSE(planner::BatchRunUnderWay());

  // Every line of the list lands in exactly one of the five files, and the
  // sample's names are all found.
  const QString stem = batch + u'/' + core::ToolboxControls().Text(QStringLiteral("bt(4)"));
  int total = 0;
  for (std::size_t k = 0; k < planner::kBatchResultSuffixes.size(); ++k) {
    const QString path = stem + QLatin1String(planner::kBatchResultSuffixes[k]);
    ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    total += FileLines(path).size();
  }
  EXPECT_EQ(total, names.size());
  EXPECT_TRUE(FileLines(stem + QLatin1String(planner::kBatchResultSuffixes[planner::kBatchNotFound])).isEmpty());
  EXPECT_GT(FileLines(stem + QLatin1String(planner::kBatchResultSuffixes[planner::kBatchVisible])).size(), 0);
  EXPECT_TRUE(core::ToolboxControls().Text(QStringLiteral("bt(7)")).contains(QStringLiteral("Obj=")));
  prompts_.VerifyDone();
}

}  // namespace
}  // namespace apptest
