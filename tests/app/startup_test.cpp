// The start-up sequence on recorded map and toolbox windows: the first-run
// path without a usable settings file, the go-to attempts on the stored
// centre, the order of the steps with StartingUp at each, the docked layout
// and the comet and asteroid step between the two drawings.
#include "app_fixture.h"

#include "app/small_windows.h"
#include "toolbox/toolbox_tables.h"
#include "astro/body_records.h"
#include "astro/series_fixture.h"
#include "astro/vsop87.h"
#include "solarsys/element_files.h"
#include "solarsys/minor_body_commands.h"
#include "solarsys/minor_body_tables.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace apptest {
namespace {

// Shared by the tests that start without a usable settings file; this message comes before the
// setup window.
const QString kSetupText = QStringLiteral("Define the working folders to start Orvantix");
const QString kSetupTitle = QStringLiteral("INI file not found");

// Main returns while the setup window is still open, so the test can look at it. Comparing the
// whole event list also shows that neither the toolbox nor the map was touched on this path.
TEST_F(StartupTest, WithoutSettingsFileOneMessageThenTheSetupWindow) {
  RecordHooks();
  ExpectMessage(kSetupText, kSetupTitle);
  app::Main(windows_);
  prompts_.VerifyDone();
  // VerifyDone covers the message that was scripted; the count of one shows that no further
  // question was asked.
  EXPECT_EQ(prompts_.Asked().size(), 1u);
  ASSERT_NE(app::Config::Existing(), nullptr);
  EXPECT_TRUE(app::Config::Existing()->isVisible());
  EXPECT_EQ(app::Config::Existing()->windowTitle(), QStringLiteral("Initialize Orvantix"));
  // An entry is the name of the call, then "@" and the value of StartingUp when it was made, so
  // "@-1" means the start-up was still running.
  EXPECT_EQ(windows_.events, std::vector<QString>{QStringLiteral("ShowFolderSetup@-1")});
  EXPECT_EQ(core::SetupAtStart, -1);
  EXPECT_EQ(core::StartingUp, -1);
  EXPECT_EQ(VisibleWindow(QStringLiteral("Presentacion")), nullptr);
  EXPECT_EQ(core::CurrentChartState.RootFolder, root_);
  EXPECT_EQ(core::CurrentChartState.ConstelFolder, root_);
}

// Runs the first-run path twice, once per button of the restart window: Command1(1) leaves
// HelpAfterSetup at 0, Command1(0) sets it to -1 and opens the visual help. In both cases the
// settings file is written and the program ends once.
TEST_F(StartupTest, FirstRunProceedWritesTheSettingsFileAndEndsTheProgram) {
  struct Case {
    const char* Button;
    int16_t Help;
  };
  for (const Case& c : {Case{"Command1(1)", 0}, Case{"Command1(0)", -1}}) {
    SCOPED_TRACE(c.Button);
    // The pass before wrote this file. Left in place, it would send the next pass down the normal
    // start instead of the first-run path.
    QFile::remove(IniPath());
    ExpectMessage(kSetupText, kSetupTitle);
    app::Main(windows_);
    // The pointer turns null when the window is destroyed, so the deletion can be checked below
    // without touching a dead object.
    QPointer<app::Config> config = app::Config::Existing();
    ASSERT_NE(config, nullptr);
    int ends = 0;
    int helps = 0;
    // Counters stand in for ending the program and showing the help, so the test process goes on
    // and can see how often either was asked for.
    config->EndProgram = [&ends] { ++ends; };
    core::Hooks().Help.ShowVisualHelp = [&helps] { ++helps; };
    // The fixture has no picture folders: the warnings of the picture check,
    // then the note that not every file was found.
    ExpectMessage(QStringLiteral("WARNING: DSS folder seems void or cannot be located\r\n"
                                 "WARNING: IMAGEDB folder seems void or cannot be located\r\n"
                                 "WARNING: USER folder seems void or cannot be located\r\n"
                                 "\r\n(Not all image databases are available)"),
                  QStringLiteral("Auxiliary files not found"));
    ExpectMessage(QStringLiteral("Some files could not be found, and not all the features will be available\r\n"
                                 "Restart Orvantix to apply the new INI settings"),
                  QStringLiteral("INI file created, although not all files were found"));
    QString restartCaption;
    // Has to be armed before the click below: that click runs the modal restart window and returns
    // once it has been closed.
    PressInNextModal(QString::fromLatin1(c.Button), &restartCaption);
    config->findChild<QPushButton*>(QStringLiteral("Command1(5)"))->click();
    prompts_.VerifyDone();
    EXPECT_EQ(restartCaption, QStringLiteral("A new INI file was created"));
    EXPECT_EQ(core::HelpAfterSetup, c.Help);
    EXPECT_EQ(helps, c.Help == -1 ? 1 : 0);
    EXPECT_EQ(ends, 1);
    // The window's deletion is only posted. No event loop runs here to carry it out, so it is
    // delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(config.isNull());
    // The file holds the folders of the setup window.
    EXPECT_EQ(ReadAll(IniPath()).size(), core::kSettingsFileSize);
    // Reads the new file back into the chart state, so the folder compared next comes from the
    // file and not from what the window left in memory.
    ASSERT_EQ(core::ReadIniFile(), 1);
    EXPECT_EQ(core::CurrentChartState.ConstelFolder, root_);
    // The start-up state is global; without this the second pass would begin with what the first
    // one left.
    core::ResetStartupState();
    core::StartingUp = 0;
  }
}

// A file of ten "x" bytes is present but refused. The start then gives two messages, one on the
// refused file and the usual setup message, and goes on as if there were no file.
TEST_F(StartupTest, RefusedSettingsFileGivesItsMessageThenTheSameMessage) {
  RecordHooks();
  Touch(IniPath(), QByteArray(10, 'x'));
  prompts_.ExpectMessage(QStringLiteral("Default options will be loaded"), QStringLiteral("Wrong INI file"),
                         platform::Buttons::Ok);
  ExpectMessage(kSetupText, kSetupTitle);
  app::Main(windows_);
  prompts_.VerifyDone();
  EXPECT_EQ(prompts_.Asked().size(), 2u);
  ASSERT_NE(app::Config::Existing(), nullptr);
  // The built-in chart state is in force, on the fixture root.
  core::ChartState builtIn = core::BuiltInChartState(root_);
  EXPECT_EQ(core::CurrentChartState.CentreRA, builtIn.CentreRA);
  EXPECT_EQ(core::CurrentChartState.FieldOfView, builtIn.FieldOfView);
  EXPECT_EQ(core::CurrentChartState.RootFolder, root_);
  // No toolbox yet: this path, too, stops at the setup window.
  EXPECT_FALSE(windows_.toolboxCreated);
}

// The Cancel button and the title bar must end alike: the same message, one end of the program, no
// settings file and the window gone.
TEST_F(StartupTest, FirstRunCancelOrClosingEndsWithoutWriting) {
  for (const bool titleBar : {false, true}) {
    SCOPED_TRACE(titleBar ? "title bar" : "Cancel");
    ExpectMessage(kSetupText, kSetupTitle);
    app::Main(windows_);
    app::Config* config = app::Config::Existing();
    ASSERT_NE(config, nullptr);
    int ends = 0;
    config->EndProgram = [&ends] { ++ends; };
    // Scripted before the window is closed, because the message is raised inside close() or the
    // click.
    ExpectMessage(QStringLiteral("INI generation cancelled"), QStringLiteral("Action was aborted"));
    if (titleBar) {
      config->close();
    } else {
      config->findChild<QPushButton*>(QStringLiteral("Command1(6)"))->click();
    }
    prompts_.VerifyDone();
    EXPECT_EQ(ends, 1);
    // The plain pointer may still be used here, since the window is hidden but its deletion is
    // delivered two lines further down.
    EXPECT_FALSE(config->isVisible());
    EXPECT_FALSE(QFileInfo::exists(IniPath()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app::Config::Existing(), nullptr);
    core::ResetStartupState();
    core::StartingUp = 0;
  }
}

// The override names a folder that was never created. Every folder of the chart state checked here
// must then be the home folder, and the setup window must offer it as well.
TEST_F(StartupTest, RootThatCannotBeUsedFallsBackToTheHomeFolder) {
  core::StartupRootChoice.overrideFolder = temp_.path() + QStringLiteral("/no such folder/");
  ExpectMessage(kSetupText, kSetupTitle);
  app::Main(windows_);
  prompts_.VerifyDone();
  const QString home = platform::FolderText(QDir::homePath());
  const core::ChartState& s = core::CurrentChartState;
  EXPECT_EQ(s.RootFolder, home);
  EXPECT_EQ(s.ConstelFolder, home);
  // Both ends are included, so the survey folder, the user folder and those between them are
  // checked.
  for (int i = core::kSurveyPictures; i <= core::kUserPictures; ++i) {
    EXPECT_EQ(s.ImageFolders[static_cast<std::size_t>(i)], home) << i;
  }
  // The copy the first-run path restores from holds the fallback too.
  EXPECT_EQ(core::LastDrawnChartState.RootFolder, home);
  ASSERT_NE(app::Config::Existing(), nullptr);
  EXPECT_EQ(app::Config::Existing()->Text1[0]->text(), home);
}

// A stored name that cannot be found costs one failed go-to, after which the chart goes to
// "[CUSTOM]". The stored 5.5 and -10 are dropped as well: the centre ends at 13.4981 and 47.197.
TEST_F(StartupTest, UnknownStoredCentreStartsAtTheCustomPosition) {
  RecordHooks();
  WriteSettingsFile(QStringLiteral("NGC 99999"), 5.5f, -10);
  ExpectPlaceholderFilesMessage();
  app::Main(windows_);
  // Guards the fixed positions read below, the highest being events[3].
  ASSERT_GE(windows_.events.size(), 4u);
  // The stored name, upper-cased and normalised, then the custom position.
  EXPECT_TRUE(windows_.events[1].startsWith(QStringLiteral("GoTo NGC"))) << windows_.events[1].toStdString();
  // Checking the two ends leaves open how many spaces the normalising puts between "NGC" and the
  // number.
  EXPECT_TRUE(windows_.events[1].endsWith(QStringLiteral("99999@-1"))) << windows_.events[1].toStdString();
  EXPECT_EQ(windows_.events[3], QStringLiteral("GoTo [CUSTOM]@-1"));
  EXPECT_EQ(core::CurrentChartState.CentreObjectName, QStringLiteral("[CUSTOM]"));
  EXPECT_FLOAT_EQ(core::CurrentChartState.CentreRA, 13.4981f);
  EXPECT_FLOAT_EQ(core::CurrentChartState.CentreDec, 47.197f);
}

// An empty stored name stands for the custom position. The start goes there at once and, unlike
// after an unknown name, keeps the stored coordinates.
TEST_F(StartupTest, StoredCustomCentreIsTakenInTheFirstAttempt) {
  RecordHooks();
  WriteSettingsFile(QString(), 5.5f, -10);
  ExpectPlaceholderFilesMessage();
  app::Main(windows_);
  // Counted over the whole start, so a second attempt would give 2 and fail.
  EXPECT_EQ(std::count(windows_.events.begin(), windows_.events.end(), QStringLiteral("GoTo [CUSTOM]@-1")), 1);
  EXPECT_FLOAT_EQ(core::CurrentChartState.CentreRA, 5.5f);
  EXPECT_FLOAT_EQ(core::CurrentChartState.CentreDec, -10.0f);
  // The target mark is set to the same place as the centre.
  EXPECT_FLOAT_EQ(core::TargetRA, 5.5f);
  EXPECT_FLOAT_EQ(core::TargetDec, -10.0f);
}

// The reference order for a start with a good settings file. StartingUp is -1 up to FocusMap, 0
// for the first drawing and the move of the toolbox, -1 again for Deploy, and 0 from the colouring
// on.
TEST_F(StartupTest, NormalStartRunsTheStepsInOrder) {
  RecordHooks();
  WriteSettingsFile();
  ExpectPlaceholderFilesMessage();
  app::Main(windows_);
  prompts_.VerifyDone();
  // The minor-body loader is not there yet: no progress window, and the map
  // is drawn a second time all the same.
  const std::vector<QString> expected = {
      QStringLiteral("CreateToolbox@-1"), QStringLiteral("GoTo [CUSTOM]@-1"), QStringLiteral("ShowToolbox@-1"),
      QStringLiteral("ShowMap@-1"),       QStringLiteral("FocusMap@-1"),      QStringLiteral("Redraw 0@0"),
      QStringLiteral("MoveToolbox@0"),    QStringLiteral("Deploy@-1"),        QStringLiteral("SetToolboxColour@0"),
      QStringLiteral("ShowToolbox@0"),    QStringLiteral("Redraw 0@0")};
  EXPECT_EQ(windows_.events, expected);
  EXPECT_EQ(core::StartingUp, 0);
  EXPECT_EQ(core::SetupAtStart, 0);
  EXPECT_EQ(core::CurrentChartState.RedrawEnabled, -1);
  EXPECT_EQ(VisibleWindow(QStringLiteral("Presentacion")), nullptr);
  EXPECT_EQ(VisibleWindow(QStringLiteral("msgwin")), nullptr);
  EXPECT_EQ(windows_.toolboxColour, core::ScreenColours[15]);
  EXPECT_EQ(toolbox::ProgramTitle, QStringLiteral("Orvantix 0.1.0 (Winter 2007)"));
  // Docked: the toolbox's lower-left corner on the map's.
  EXPECT_EQ(windows_.toolbox.left(), windows_.map.left());
  EXPECT_EQ(windows_.toolbox.bottom(), windows_.map.bottom());
  // The stored layout is in pixels times 15: a map 700 high gives 10500. The toolbox top is the
  // map's top 20 plus 700 less the toolbox height 400, which is 320, stored as 4800.
  EXPECT_EQ(core::StartupLayout.MapHeight, 700 * 15);
  EXPECT_EQ(core::StartupLayout.MapWidth, 1000 * 15);
  EXPECT_EQ(core::StartupLayout.ToolboxTop, (20 + 700 - 400) * 15);
  EXPECT_EQ(core::StartupLayout.ToolboxLeft, 10 * 15);
  EXPECT_EQ(core::StartupLayout.ToolboxHeight, 400 * 15);
}

// With a loader in place the start has four more entries than the plain one: the progress window
// opens, comets and asteroids load, and it closes, all before the second drawing.
TEST_F(StartupTest, CometsAndAsteroidsLoadBetweenTheTwoDrawings) {
  RecordHooks();
  WriteSettingsFile();
  QStringList shown;
  core::Hooks().SolarSystem.CometsAsteroidsCommand = [this, &shown](core::MinorBodyCommandId command) {
    windows_.Log(QStringLiteral("Load %1").arg(core::IndexOf(command)));
    // The window is looked up during the load itself, so a load made before it opens or after it
    // closes fails here.
    const auto* progress = dynamic_cast<app::msgwin*>(VisibleWindow(QStringLiteral("msgwin")));
    ASSERT_NE(progress, nullptr);
    shown << progress->windowTitle() + QStringLiteral(" / ") + progress->Label2->text();
  };
  ExpectPlaceholderFilesMessage();
  app::Main(windows_);
  const auto& e = windows_.events;
  // The steps before the first drawing are left to the test of the normal order; this one compares
  // from there to the end.
  const auto first = std::find(e.begin(), e.end(), QStringLiteral("Redraw 0@0"));
  ASSERT_NE(first, e.end());
  const std::vector<QString> tail(first, e.end());
  // StartingUp is -1 again from ShowProgress to CloseProgress and back to 0 for the final drawing.
  const std::vector<QString> expected = {
      QStringLiteral("Redraw 0@0"),    QStringLiteral("MoveToolbox@0"), QStringLiteral("Deploy@-1"),
      QStringLiteral("SetToolboxColour@0"), QStringLiteral("ShowToolbox@0"), QStringLiteral("ShowProgress@-1"),
      QStringLiteral("Load 0@-1"),     QStringLiteral("Load 1@-1"),     QStringLiteral("CloseProgress@-1"),
      QStringLiteral("Redraw 0@0")};
  EXPECT_EQ(tail, expected);
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Preparing ephemerides / Loading comets..."),
                                QStringLiteral("Preparing ephemerides / Loading asteroids...")}));
  EXPECT_EQ(VisibleWindow(QStringLiteral("msgwin")), nullptr);
}

// The real loaders on element files of the root: the tables fill during the
// progress window without a drawing of their own; the one drawing follows.
TEST_F(StartupTest, RealLoadsDrawNothingUntilTheProgressWindowCloses) {
  RecordHooks();
  WriteSettingsFile();
  using astro::Vsop87Series;
  Touch(root_ + QStringLiteral("EPHEM/VSOP87.BIN"),
        seriestest::Vsop87File({{Vsop87Series::Entry(0, 0, 0), {{1.0, 0, 0}}},
                                {Vsop87Series::Entry(0, 2, 0), {{1.0, 0, 0}}}}));
  // The runs of letters mark the columns, and the data line below must stay aligned with them:
  // "Near" starts under L, 59800 under J, 1.5 under Q.
  const QByteArray key = "LLLLLLLLLL JJJJJ QQQQQ EEEEE IIIII WWWWW NNNNN TTTTTTTTTTT HHHH GGGG RRRR\r\n";
  Touch(root_ + QStringLiteral("EPHEM/COM_JPL.TXT"),
        "[DATA]\r\n" + key + "Near       59800 1.5   0     10    30    40    20221001.5  8    10   JPL\r\n");
  // Just the column line and no records, so the asteroid load runs and leaves a count of 0.
  Touch(root_ + QStringLiteral("EPHEM/AST0_JPL.TXT"), "[DATA]\r\n" + key);
  // Tables and cached element files outlive a test, so anything an earlier one loaded is dropped
  // before the files written above are read.
  solarsys::ResetMinorBodyTables();
  solarsys::ClearElementFileCache();
  solarsys::RegisterSolarSystemHooks();
  const auto real = core::Hooks().SolarSystem.CometsAsteroidsCommand;
  // Wraps the real loader and logs before calling it. A drawing made by the load would therefore
  // appear between the "Load" entries and break the comparison.
  core::Hooks().SolarSystem.CometsAsteroidsCommand = [this, real](core::MinorBodyCommandId command) {
    windows_.Log(QStringLiteral("Load %1").arg(core::IndexOf(command)));
    real(command);
  };
  ExpectPlaceholderFilesMessage();
  app::Main(windows_);
  const auto& e = windows_.events;
  const auto progress = std::find(e.begin(), e.end(), QStringLiteral("ShowProgress@-1"));
  ASSERT_NE(progress, e.end());
  const std::vector<QString> tail(progress, e.end());
  const std::vector<QString> expected = {QStringLiteral("ShowProgress@-1"), QStringLiteral("Load 0@-1"),
                                         QStringLiteral("Load 1@-1"), QStringLiteral("CloseProgress@-1"),
                                         QStringLiteral("Redraw 0@0")};
  EXPECT_EQ(tail, expected);
  EXPECT_EQ(core::CometCount, 1);
  // Comet records count from 1. The name is trimmed because it comes from a column ten characters
  // wide.
  EXPECT_EQ(astro::Comets[1].Name.trimmed(), QStringLiteral("Near"));
  EXPECT_EQ(core::AsteroidCount, 0);
  // Keeps this comet and these files from reaching the tests that follow.
  solarsys::ResetMinorBodyTables();
  solarsys::ClearElementFileCache();
}

// When the all-sky view becomes active between the two drawings, the second one must go to
// DrawHorizonView. The map is then redrawn once instead of twice.
TEST_F(StartupTest, HorizonViewTakesTheFinalDrawing) {
  RecordHooks();
  WriteSettingsFile();
  int horizonDrawings = 0;
  core::Hooks().SkyView.DrawHorizonView = [&horizonDrawings] { ++horizonDrawings; };
  // The all-sky view is shown when the first drawing has been made.
  core::Hooks().ToolboxWindow.ToolboxDeploy = [] { core::HorizonViewActive = -1; };
  ExpectPlaceholderFilesMessage();
  app::Main(windows_);
  EXPECT_EQ(horizonDrawings, 1);
  EXPECT_EQ(std::count(windows_.events.begin(), windows_.events.end(), QStringLiteral("Redraw 0@0")), 1);
  // A global flag, put back so that later tests draw the ordinary map.
  core::HorizonViewActive = 0;
}

}  // namespace
}  // namespace apptest
