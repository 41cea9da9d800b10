// The toolbox's command dispatcher and the display boxes, with the real map
// model behind them (apply, go-to, redraw) over a fake map view: what each
// command index does, and how many times each display box redraws.
#include "toolbox_fixture.h"

#include "catalog/database_builder.h"
#include "chart/chart_layers.h"
#include "chart/outline_overlay.h"
#include "chart/plotted_objects.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_view.h"
#include "platform/codepage.h"
#include "platform/recording_surface.h"

#include <QCalendarWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <map>

namespace toolboxtest {
namespace {

using toolbox::ObjInfo;

// Fake map window for the real map model. It counts finished main chart drawings, which is how the
// tests tell the number of redraws, and Visible lets a test hide the map. The drawing itself goes
// to a recording surface of 800 x 600, the same size as OuterSize() gives.
class FakeMapView : public mapwin::MapView {
 public:
  bool IsVisible() const override { return Visible; }
  QSize OuterSize() const override { return {800, 600}; }
  platform::DrawingSurface& ChartSurface() override { return Main; }
  // With no inset surface the main chart is what there is to draw on, and InsetDrawn leaves the
  // counter alone in case it is called.
  platform::DrawingSurface* InsetSurface() override { return nullptr; }
  void MainChartDrawn(const chart::ChartDrawing& /*drawing*/) override { ++Drawings; }
  void InsetDrawn(const chart::ChartDrawing& /*drawing*/) override {}
  void SetCaption(const QString& /*caption*/) override {}
  void ShowPointerLabel(const QString& /*text*/) override {}

  // The MapWindowVisible hook of the fixture reads this same flag, so the map model and the
  // toolbox agree about a hidden map.
  bool Visible = true;
  int Drawings = 0;
  platform::RecordingSurface Main{800, 600};
};

// Runs toolbox commands against the real map model. SetUp builds a one-object database and
// registers the fake view and the real hooks, Ready() opens the toolbox with the drawing counter
// at zero, and LogHooks() swaps many of the hooks for loggers. Tests that need a command's real
// effect behind such a hook must leave LogHooks() out.
class CommandTest : public ToolboxTest {
 protected:
  void SetUp() override {
    ToolboxTest::SetUp();
    // A real general database with the Crab Nebula in place of the stub files.
    QFile::remove(root_ + QStringLiteral("GENERAL/SAC.DAT"));
    QFile::remove(root_ + QStringLiteral("GENERAL/SAC.IND"));
    const QString source = root_ + QStringLiteral("GENERAL/objects.txt");
    // This line is the source of the centres checked later: 05 34.5 is 5 + 34.5 / 60 = 5.575 hours
    // and +22 01 is 22 + 1 / 60 degrees. It carries two names, NGC 1952 and M 1, and both are used
    // for go-to.
    Touch(source, "NGC 1952,M 1,SNREM,,05 34.5,+22 01,8.4,,,\"Crab Nebula\",6'x4',,,,,\r\n");
    catalog::DatabaseBuildSettings settings;
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no command runs against a
    // half-built database.
    ASSERT_TRUE(catalog::BuildDatabaseFromTxt(source, settings));
    ASSERT_TRUE(QFileInfo::exists(root_ + QStringLiteral("GENERAL/SAC.IND")));

    // Layers and plotted objects are shared by the whole program and would otherwise carry over
    // from the test before.
    chart::Layers() = chart::ChartLayers{};
    chart::ResetPlottedObjects();
    core::CurrentChartState.RedrawEnabled = -1;
    core::HorizonViewActive = 0;
    mapwin::ClockMark = 0;
    // The map model keeps a pointer to a member of this fixture, so TearDown has to take it back
    // before the fixture is destroyed.
    mapwin::SetMapView(&view_);
    mapwin::RegisterMapHooks();
    toolbox::RegisterToolboxHooks();
    // Set after both registrations, so nothing they put into the hook table can replace it.
    core::Hooks().Program.MapWindowVisible = [this] { return view_.Visible; };
  }

  void TearDown() override {
    // The base class closes down first, while the view is still registered, so a late call into
    // the map model finds a live view. The pointer is cleared after that.
    ToolboxTest::TearDown();
    mapwin::SetMapView(nullptr);
    chart::ResetLayers();
  }

  // Creates the toolbox and forgets the drawings of its load.
  ObjInfo& Ready() {
    // Whatever the load should pick up must be set before this call, as the test with the zero
    // grid does.
    ObjInfo& box = Create();
    box.HideToolboxSplash();
    view_.Drawings = 0;
    return box;
  }

  // Every hook a command may call writes a line into the log.
  void LogHooks() {
    // Call this after Ready(), so that the load still runs with the real hooks and writes nothing
    // into the log. The entries replaced here stay replaced for the rest of the test.
    core::AppHooks& h = core::Hooks();
    // Makes a hook without parameters that logs its own name. Capturing the bare pointer is
    // enough, because the names passed in are string literals, which live as long as the program.
    const auto logged = [this](const char* name) { return [this, name] { log_ << QString::fromLatin1(name); }; };
    // The inner lambda takes auto, so one helper serves hooks with plain integers and hooks with
    // enumerations. The cast turns either into a number, as in "PrintCommand 12".
    const auto loggedIndex = [this](const char* name) {
      return [this, name](auto code) {
        log_ << QStringLiteral("%1 %2").arg(QString::fromLatin1(name)).arg(static_cast<int>(code));
      };
    };
    h.SkyView.DrawHorizonView = logged("DrawHorizonView");
    h.SkyView.ShowTimeStep = logged("ShowTimeStep");
    h.SkyView.SetSkyViewDirection = loggedIndex("SetSkyViewDirection");
    h.Printing.ShowPrinterInfo = logged("ShowPrinterInfo");
    h.Viewer.CopyViewerPicture = logged("CopyViewerPicture");
    h.Viewer.ShowViewer = [this](bool) { log_ << QStringLiteral("ShowViewer"); };
    h.ToolboxPanels.ReportVisibility = logged("ReportVisibility");
    h.Map.MaximizeMapWindow = logged("MaximizeMapWindow");
    h.Map.HideMapWindow = logged("HideMapWindow");
    h.Program.ShowFolderSetup = logged("ShowFolderSetup");
    h.Program.ShowSplash = logged("ShowSplash");
    h.Help.ShowHelp = logged("ShowHelp");
    h.SkyView.ShowHorizonEditor = logged("ShowHorizonEditor");
    h.Telescope.SlewToActiveObject = logged("SlewToActiveObject");
    h.Viewer.HideViewer = logged("HideViewer");
    // Answers without logging, so a command that asks finds the viewer open and the question
    // leaves no line in the expected logs.
    h.Viewer.ViewerVisible = [] { return true; };
    h.SkyView.SwitchPlanetariumMode = loggedIndex("SwitchPlanetariumMode");
    h.TimePlots.ShowHorizontalEphemeris = loggedIndex("ShowHorizontalEphemeris");
    h.Viewer.PrintCommand = loggedIndex("PrintCommand");
    h.ToolboxWindow.BackgroundPictureCommand = loggedIndex("BackgroundPictureCommand");
    h.ToolboxWindow.DatabaseCommand = loggedIndex("DatabaseCommand");
    h.ToolboxWindow.TimeColourFileCommand = loggedIndex("TimeColourFileCommand");
    h.Map.SetMapWindowEnabled = [this](bool on) { log_ << QStringLiteral("SetMapWindowEnabled %1").arg(on ? 1 : 0); };
    // The report's caption up to its colon, and its size.
    h.Viewer.ShowReport = [this](const core::ReportRequest& report) {
      // What follows the colon in the caption stays out of the log, so the expected line is fixed
      // text such as "NIGHT INFO 8815x6885".
      log_ << QStringLiteral("ShowReport %1 %2x%3")
                  .arg(report.Caption.section(QLatin1Char(':'), 0, 0))
                  .arg(report.WidthTwips)
                  .arg(report.HeightTwips);
    };
    h.Viewer.ShowObjectViewer = [this](core::ViewerOption option, const QString& path) {
      // An empty path leaves a blank at the end of the line, which is why the expected text
      // "ShowObjectViewer 0 " ends in one.
      log_ << QStringLiteral("ShowObjectViewer %1 %2").arg(core::IndexOf(option)).arg(path);
    };
  }

  // The tolerance of 1e-4 is 0.36 seconds of time in right ascension and 0.36 arc seconds in
  // declination, far less than the 0.1 minute to which the source line gives its position.
  void ExpectCentre(double ra, double dec) {
    EXPECT_NEAR(core::CurrentChartState.CentreRA, ra, 1e-4);
    EXPECT_NEAR(core::CurrentChartState.CentreDec, dec, 1e-4);
  }

  FakeMapView view_;
  QStringList log_;
};

TEST_F(CommandTest, ApplyGoesToTheTypedNameAndRedrawsOnce) {
  ObjInfo& box = Ready();
  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kSetupTab);
  toolbox::Controls(box).Text2[2]->setText(QStringLiteral("12.5"));
  // Typed in lower case, although the database line has "M 1", so the search has to accept either
  // case.
  toolbox::Controls(box).Text2[1]->setText(QStringLiteral("m 1"));
  box.ToolboxCommand(core::ToolboxCommandId::ApplyFields);
  ExpectCentre(5.575, 22 + 1.0 / 60);
  // Both the new field width and the go-to change the chart, yet they must share a single drawing.
  EXPECT_EQ(view_.Drawings, 1);
  EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 12.5f);
  EXPECT_EQ(toolbox::Controls(box).SSTab1->currentIndex(), toolbox::kMainTab);
  // Shape1 being hidden again marks a command that ran through to its end. Other tests show it
  // first and look for the same sign.
  EXPECT_TRUE(toolbox::Controls(box).Shape1->isHidden());
  // The header label names the object the go-to has just put at the centre
  // (not the custom position of the load active before it), and again on
  // the next apply.
  EXPECT_TRUE(toolbox::Controls(box).Label11[0]->text().startsWith(QStringLiteral("M1/"))) << toolbox::Controls(box).Label11[0]->text().toStdString();
  box.ToolboxCommand(core::ToolboxCommandId::ApplyFields);
  EXPECT_TRUE(toolbox::Controls(box).Label11[0]->text().startsWith(QStringLiteral("M1/"))) << toolbox::Controls(box).Label11[0]->text().toStdString();
  // The catalogue name "M 1" loses its blank in the label, which starts with "M1/".
  EXPECT_FALSE(toolbox::Controls(box).Label11[0]->text().contains(QLatin1Char(' ')));

  // An unknown name: nothing reported (an unscripted prompt fails the test),
  // nothing drawn, the centre stays; the fields still take effect.
  view_.Drawings = 0;
  toolbox::Controls(box).Text2[1]->setText(QStringLiteral("xyzzy 99"));
  toolbox::Controls(box).Text2[2]->setText(QStringLiteral("30"));
  box.ToolboxCommand(core::ToolboxCommandId::ApplyFields);
  EXPECT_EQ(view_.Drawings, 0);
  ExpectCentre(5.575, 22 + 1.0 / 60);
  // The width changes from 12.5 to 30 although the name was not found, so the fields are taken
  // over independently of the go-to.
  EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 30.0f);

  // An empty name box, or a hidden map, draws nothing either.
  toolbox::Controls(box).Text2[1]->setText(QString());
  box.ToolboxCommand(core::ToolboxCommandId::ApplyFields);
  toolbox::Controls(box).Text2[1]->setText(QStringLiteral("[CUSTOM]"));
  view_.Visible = false;
  box.ToolboxCommand(core::ToolboxCommandId::ApplyFields);
  // The counter was last set to zero before the unknown name, so a drawing by either of the two
  // applies since then would show here.
  EXPECT_EQ(view_.Drawings, 0);
}

TEST_F(CommandTest, ApplyWithoutTheToolboxAppliesTheFields) {
  // With no window there are no boxes to type into. The values go straight into the control store,
  // from which the free ToolboxCommand function has to get them.
  core::ToolboxControls().StoreText(QStringLiteral("Text2(2)"), QStringLiteral("3"));
  core::ToolboxControls().StoreText(QStringLiteral("Text2(1)"), QStringLiteral("NGC 1952"));
  toolbox::ToolboxCommand(core::ToolboxCommandId::ApplyFields);
  // The other name of the same database line leads to the same centre as "m 1" in the test above.
  ExpectCentre(5.575, 22 + 1.0 / 60);
  EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 3.0f);
  EXPECT_EQ(view_.Drawings, 1);
}

TEST_F(CommandTest, EachIndexDoesWhatItsRowSays) {
  ObjInfo& box = Ready();
  LogHooks();
  struct Row {
    int16_t Index;
    QStringList Log;
  };
  // The logs are compared as whole lists, so the order of the hooks counts too, as in the four
  // lines of command 4. Three pairs expect the same result: 9 and 27, 17 and 26, 18 and 25. An
  // empty list means that none of the logged hooks may be called.
  const std::vector<Row> rows = {
      {4, {"DrawHorizonView", "SwitchPlanetariumMode 1", "ShowTimeStep", "SetSkyViewDirection 2"}},
      {5, {"ShowPrinterInfo"}},
      {6, {}},
      {7, {"CopyViewerPicture"}},
      {9, {"SetMapWindowEnabled 1", "ReportVisibility"}},
      {27, {"SetMapWindowEnabled 1", "ReportVisibility"}},
      {14, {"MaximizeMapWindow"}},
      {17, {"ShowReport NIGHT INFO 8815x6885"}},
      {26, {"ShowReport NIGHT INFO 8815x6885"}},
      {18, {"ShowHorizontalEphemeris 1"}},
      {25, {"ShowHorizontalEphemeris 1"}},
      {19, {"ShowHelp"}},
      {20, {"ShowSplash"}},
      {23, {"SetMapWindowEnabled 1", "ShowObjectViewer 0 "}},
      {12, {"PrintCommand 12"}},
      {13, {"PrintCommand 13"}},
      {37, {"PrintCommand 37"}},
      {8, {"BackgroundPictureCommand 8"}},
      {11, {"BackgroundPictureCommand 11"}},
      {21, {"BackgroundPictureCommand 21"}},
      {22, {"BackgroundPictureCommand 22"}},
      {38, {"BackgroundPictureCommand 38"}},
      {48, {"BackgroundPictureCommand 48"}},
      {28, {"DatabaseCommand 28"}},
      {29, {"DatabaseCommand 29"}},
      {31, {"DatabaseCommand 31"}},
      {32, {"DatabaseCommand 32"}},
      {33, {"DatabaseCommand 33"}},
      {16, {"TimeColourFileCommand 16"}},
      {30, {"TimeColourFileCommand 30"}},
      {35, {"TimeColourFileCommand 35"}},
      {36, {"TimeColourFileCommand 36"}},
      {39, {"TimeColourFileCommand 39"}},
      {40, {"TimeColourFileCommand 40"}},
      {42, {"TimeColourFileCommand 42"}},
      {43, {"TimeColourFileCommand 43"}},
      // Nothing at all.
      {34, {}},
      {45, {}},
      {46, {}},
      {49, {}},
      {-2, {}},
      {500, {}},
  };
  // The all-sky view's south button is selected, as the toolbox's load leaves it.
  core::ToolboxControls().StoreValue(QStringLiteral("Option5(2)"), 1);
  for (const Row& row : rows) {
    // Shown before each command so that finding it hidden afterwards proves something, even for
    // indexes such as 500 that do nothing else.
    toolbox::Controls(box).Shape1->show();
    toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kEditTab);
    // Only what the command does: turning to the Edit tab refreshes the
    // printer description.
    log_.clear();
    // The state is noted anew for each row, because command 23 flips the docked box and the rows
    // after it start from the flipped state.
    const bool docked = toolbox::Controls(box).Check1[toolbox::kDockedBox]->isChecked();
    const core::DisplayOptions display = core::CurrentDisplayOptions;
    box.ToolboxCommand(row.Index);
    EXPECT_EQ(log_, row.Log) << row.Index;
    EXPECT_TRUE(toolbox::Controls(box).Shape1->isHidden()) << row.Index;
    EXPECT_EQ(view_.Drawings, 0) << row.Index;
    // Command 23 docks or undocks the viewer, so the box must change there and keep its state in
    // the other rows.
    EXPECT_EQ(toolbox::Controls(box).Check1[toolbox::kDockedBox]->isChecked(), row.Index == 23 ? !docked : docked) << row.Index;
    EXPECT_EQ(core::CurrentDisplayOptions.Zenith, display.Zenith) << row.Index;
    // Command 6 also has an empty log but turns to a tab of its own, so it is left out here and
    // tested separately.
    if (row.Log.isEmpty() && row.Index != 6) {
      EXPECT_EQ(toolbox::Controls(box).SSTab1->currentIndex(), toolbox::kEditTab) << row.Index;
    }
  }
  // These two are read once after the loop, so they describe the state after the whole run of rows
  // and not the result of a single one.
  EXPECT_FLOAT_EQ(core::HorizonAltitude, -12.0f);
  EXPECT_FALSE(toolbox::Controls(box).Frame1[9]->isHidden());
}

TEST_F(CommandTest, TabButtonsSelectTheirTabs) {
  ObjInfo& box = Ready();
  for (int16_t index : {1, 2, 0, 3}) {
    // Each round starts from the Adds tab, so the tab reached by the round before cannot pass as
    // the result.
    toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kAddsTab);
    box.ToolboxCommand(index);
    EXPECT_EQ(toolbox::Controls(box).SSTab1->currentIndex(), index);
  }
  // "Setup" re-applies the instrument type of the selected button.
  toolbox::Controls(box).Option3[3]->setChecked(true);
  // Zeroed after the button is selected, since selecting it may already set the type. The 3 found
  // below must then come from command 6.
  core::CurrentChartState.InstrumentType = 0;
  box.ToolboxCommand(6);
  EXPECT_EQ(core::CurrentChartState.InstrumentType, 3);
}

TEST_F(CommandTest, SetupWindowCommandEndsWithoutItsExitStep) {
  ObjInfo& box = Ready();
  LogHooks();
  toolbox::Controls(box).Shape1->show();
  box.ToolboxCommand(15);
  // The map and the viewer have to be out of the way before the folder set-up opens, so the order
  // is part of the check.
  EXPECT_EQ(log_, (QStringList{"HideMapWindow", "HideViewer", "ShowFolderSetup"}));
  EXPECT_TRUE(box.isHidden());
  // The commands in the table test hide Shape1 as they finish. This one leaves earlier, so the
  // shape must still be there.
  EXPECT_FALSE(toolbox::Controls(box).Shape1->isHidden());
}

TEST_F(CommandTest, HorizonEditorDisablesBothWindows) {
  ObjInfo& box = Ready();
  LogHooks();
  box.ToolboxCommand(47);
  // The map goes through its hook, while the toolbox disables itself, which is why the window's
  // own state is checked separately.
  EXPECT_EQ(log_, (QStringList{"SetMapWindowEnabled 0", "ShowHorizonEditor"}));
  EXPECT_FALSE(box.isEnabled());
  // Command 9 turns both windows on again. Called directly, it works on a disabled toolbox, where
  // a mouse click would not get through.
  box.ToolboxCommand(9);
  EXPECT_TRUE(box.isEnabled());
}

TEST_F(CommandTest, SlewNeedsAnOpenPort) {
  ObjInfo& box = Ready();
  LogHooks();
  // The prompt is scripted before the command runs, because the command asks while it is still
  // running. Text, title, buttons and answer are laid down here.
  prompts_.ExpectMessage(QStringLiteral("The serial port should be activated first (LX200 tab)"),
                         QStringLiteral("Port is closed"), platform::Buttons::Ok, platform::Answer::Ok);
  box.ToolboxCommand(24);
  prompts_.VerifyDone();
  EXPECT_TRUE(log_.isEmpty());
  // The caption of Command9(0) acts as the port's state. Once it reads "Disconnect", the same
  // command goes on to the telescope without a message.
  core::ToolboxControls().StoreText(QStringLiteral("Command9(0)"), QStringLiteral("Disconnect"));
  box.ToolboxCommand(24);
  EXPECT_EQ(log_, QStringList{"SlewToActiveObject"});
}

// The command buttons of the View page, the date/time frame and the batch
// panel: each is where its page puts it, and a user's click runs its
// command.
TEST_F(CommandTest, ViewDateAndBatchButtonsRunTheirCommandsWhenClicked) {
  ObjInfo& box = Ready();
  LogHooks();
  struct Row {
    int Index;
    const char* Text;  // the caption, or the tool tip of a picture button
    const char* Page;  // the tab strip and its page that hold the button
    int PageIndex;
    QStringList Log;
  };
  // Text is compared with both the caption and the tool tip, so captioned buttons and picture
  // buttons fit in one table. Row 24 expects an empty log because the port is closed and the
  // command stops at its message.
  const std::vector<Row> rows = {
      {16, "Set time to Now", "SSTab4", 1, {"TimeColourFileCommand 16"}},
      {23, "Dock/Undock (=show in an independent window) the viewer", "SSTab7", 0,
       {"SetMapWindowEnabled 1", "ShowObjectViewer 0 "}},
      {24, "Slew telescope to the current object", "SSTab7", 0, {}},
      {25, "Ephemerides for the current object", "SSTab7", 0, {"ShowHorizontalEphemeris 1"}},
      {26, "Main data for the current night", "SSTab7", 0, {"ShowReport NIGHT INFO 8815x6885"}},
      {27, "Calculate visibility for the current object", "SSTab7", 0, {"SetMapWindowEnabled 1", "ReportVisibility"}},
      {42, "Select the list to be processed", "SSTab13", toolbox::kBatchConfigPage, {"TimeColourFileCommand 42"}},
      {43, "Select where to dump the results", "SSTab13", toolbox::kBatchConfigPage, {"TimeColourFileCommand 43"}},
  };
  // The maintenance strip shows, as when the batch set-up was read.
  toolbox::Controls(box).SSTab13->show();
  box.show();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Index);
    auto* button = Find<QPushButton>(core::ControlName(QStringLiteral("Command2"), row.Index));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->text() == QLatin1String(row.Text) || button->toolTip() == QLatin1String(row.Text))
        << button->text().toStdString() << " / " << button->toolTip().toStdString();
    auto* tabs = Find<QTabWidget>(QString::fromLatin1(row.Page));
    ASSERT_NE(tabs->widget(row.PageIndex), nullptr);
    ASSERT_TRUE(tabs->widget(row.PageIndex)->isAncestorOf(button));
    // The button's page has to be in front, since a user could not click a button on a hidden
    // page.
    ShowPageOf(button);
    ASSERT_TRUE(button->isVisible());
    if (row.Index == 24) {
      prompts_.ExpectMessage(QStringLiteral("The serial port should be activated first (LX200 tab)"),
                             QStringLiteral("Port is closed"), platform::Buttons::Ok, platform::Answer::Ok);
    }
    // Cleared after the page is turned, because turning pages can call logged hooks by itself.
    log_.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    // Checked inside the loop, so a scripted message that did not appear is reported with the row
    // it belongs to.
    prompts_.VerifyDone();
    EXPECT_EQ(log_, row.Log);
  }
  // The list file's and the output folder's buttons stand beside their boxes.
  for (const auto& [index, field] : {std::pair{42, "bt(2)"}, std::pair{43, "bt(3)"}}) {
    QWidget* button = Find<QPushButton>(core::ControlName(QStringLiteral("Command2"), index));
    // Having the same parent widget is what counts as standing beside the box here.
    EXPECT_EQ(button->parentWidget(), Find<QLineEdit>(QString::fromLatin1(field))->parentWidget()) << index;
  }
}

// The maintenance strip's tabs, and the buttons each holds: the database
// builder's, the record correction's, the outline loader, and the batch
// run's list file and output folder.
TEST_F(CommandTest, TheMaintenanceStripHoldsEachButtonOnItsTab) {
  ObjInfo& box = Ready();
  QTabWidget* strip = toolbox::Controls(box).SSTab13;
  QStringList captions;
  for (int i = 0; i < strip->count(); ++i) captions << strip->tabText(i);
  // Fatal, because the table below gives tabs by number, and those numbers mean something only if
  // the captions stand in this order.
  ASSERT_EQ(captions, (QStringList{"Compile", "Errors", "Outline", "Config"}));
  const std::vector<std::pair<std::vector<int>, int>> tabs = {
      {{28, 29}, 0}, {{31, 32, 33, 34}, 1}, {{44}, 2}, {{42, 43}, 3}};
  for (const auto& [indexes, tab] : tabs) {
    for (int index : indexes) {
      SCOPED_TRACE(index);
      auto* button = Find<QPushButton>(core::ControlName(QStringLiteral("Command2"), index));
      ASSERT_NE(button, nullptr);
      // The index test goes through isAncestorOf, so buttons may sit in frames within the tab. The
      // failure text names the tab by its caption.
      EXPECT_TRUE(strip->widget(tab)->isAncestorOf(button)) << captions.value(tab).toStdString();
    }
  }
  // The batch run's boxes and its button are with its set-up.
  for (const char* name : {"bt(0)", "bt(2)", "bt(3)", "Command12(0)"}) {
    EXPECT_TRUE(strip->widget(toolbox::kBatchConfigPage)->isAncestorOf(Find<QWidget>(QString::fromLatin1(name))))
        << name;
  }
  // The outline editor's page is the one the map's outline clicks look for.
  EXPECT_TRUE(strip->widget(2)->isAncestorOf(Find<QWidget>(QStringLiteral("bt(9)"))));
}

// "Set time to Now" sets the map time to the computer's clock and the
// calendar to its date.
TEST_F(CommandTest, SetTimeToNowButtonTakesTheClock) {
  ObjInfo& box = Ready();
  // An old time is put in first, so the new text can only come from the button.
  toolbox::Controls(box).Text1[10]->setText(QStringLiteral("2001-02-03 04:05:06"));
  // The fixture's clock is set to a fixed moment, which makes "now" a value that can be compared
  // exactly.
  clock_.SetNow(QDateTime(QDate(2025, 3, 14), QTime(21, 15, 0)));
  box.show();
  auto* now = Find<QPushButton>(QStringLiteral("Command2(16)"));
  ShowPageOf(now);
  ASSERT_TRUE(now->isVisible());
  // LogHooks() is left out in this test. It would replace TimeColourFileCommand, the hook that
  // command 16 goes through, and the time would stay as it was.
  QTest::mouseClick(now, Qt::LeftButton);
  EXPECT_EQ(toolbox::Controls(box).Text1[10]->text(), QStringLiteral("2025-03-14 21:15:00"));
  EXPECT_EQ(toolbox::Controls(box).MonthView1->selectedDate(), QDate(2025, 3, 14));
}

// The batch panel's buttons choose the list file and the output folder; a
// cancelled dialog changes nothing.
TEST_F(CommandTest, BatchButtonsChooseTheListFileAndTheOutputFolder) {
  ObjInfo& box = Ready();
  const QString list = root_ + QStringLiteral("BATCH/names.txt");
  Touch(list, "M 1\r\n");
  const QString folder = root_ + QStringLiteral("RESULTS");
  QDir().mkpath(folder);
  toolbox::Controls(box).SSTab13->show();
  box.show();
  auto* listButton = Find<QPushButton>(QStringLiteral("Command2(42)"));
  auto* folderButton = Find<QPushButton>(QStringLiteral("Command2(43)"));
  ShowPageOf(listButton);
  core::ToolboxControlStore& store = core::ToolboxControls();
  // Both boxes get a recognisable old value, so the cancelled round can show that it was kept and
  // the second round that it was replaced.
  store.SetText(QStringLiteral("bt(2)"), QStringLiteral("old.txt"));
  store.SetText(QStringLiteral("bt(3)"), QStringLiteral("old/"));
  // An empty optional stands for a cancelled dialog. It must be scripted before the click, because
  // the dialog runs within it.
  prompts_.ExpectOpenFile(QStringLiteral("Select the list file to be processed"), std::nullopt);
  QTest::mouseClick(listButton, Qt::LeftButton);
  prompts_.ExpectFolder(QStringLiteral("Output folder (lists, maps, etc)"), std::nullopt);
  QTest::mouseClick(folderButton, Qt::LeftButton);
  prompts_.VerifyDone();
  EXPECT_EQ(Find<QLineEdit>(QStringLiteral("bt(2)"))->text(), QStringLiteral("old.txt"));
  EXPECT_EQ(Find<QLineEdit>(QStringLiteral("bt(3)"))->text(), QStringLiteral("old/"));
  prompts_.ExpectOpenFile(QStringLiteral("Select the list file to be processed"), list);
  QTest::mouseClick(listButton, Qt::LeftButton);
  prompts_.ExpectFolder(QStringLiteral("Output folder (lists, maps, etc)"), folder);
  QTest::mouseClick(folderButton, Qt::LeftButton);
  prompts_.VerifyDone();
  EXPECT_EQ(Find<QLineEdit>(QStringLiteral("bt(2)"))->text(), list);
  // The folder gets a slash at its end, so "RESULTS" is stored as "RESULTS/". The list file's path
  // is stored as chosen.
  EXPECT_EQ(Find<QLineEdit>(QStringLiteral("bt(3)"))->text(), folder + QLatin1Char('/'));
}

// A cancelled open dialog of the database builder or of the index rebuild
// says so in the builder's log box.
TEST_F(CommandTest, CancelledBuilderDialogsSayActionWasCancelled) {
  ObjInfo& box = Ready();
  const std::vector<std::pair<int, QString>> rows = {
      {28, QStringLiteral("Select the source text file (SAC52 format) to be converted in SAC*.DAT/IND")},
      {29, QStringLiteral("Select the SAC*.DAT file to be indexed (only one each time)")},
  };
  toolbox::Controls(box).SSTab13->show();
  box.show();
  auto* log = Find<QPlainTextEdit>(QStringLiteral("text(23)"));
  for (const auto& [index, title] : rows) {
    SCOPED_TRACE(index);
    // Put back in each round, so the message of the first button cannot pass for that of the
    // second.
    core::ToolboxControls().SetText(QStringLiteral("text(23)"), QStringLiteral("<Idle>"));
    auto* button = Find<QPushButton>(core::ControlName(QStringLiteral("Command2"), index));
    ShowPageOf(button);
    prompts_.ExpectOpenFile(title, std::nullopt);
    QTest::mouseClick(button, Qt::LeftButton);
    prompts_.VerifyDone();
    EXPECT_EQ(log->toPlainText(), QStringLiteral("Action was cancelled"));
  }
  // A chosen file that does not exist leaves the log as it was.
  core::ToolboxControls().SetText(QStringLiteral("text(23)"), QStringLiteral("<Idle>"));
  // The second title belongs to command 29, which asks for the file to be indexed.
  prompts_.ExpectOpenFile(rows[1].second, root_ + QStringLiteral("GENERAL/SAC9.DAT"));
  QTest::mouseClick(Find<QPushButton>(QStringLiteral("Command2(29)")), Qt::LeftButton);
  prompts_.VerifyDone();
  EXPECT_EQ(log->toPlainText(), QStringLiteral("<Idle>"));
  // Besides the unchanged log, no index file may appear for the missing data file.
  EXPECT_FALSE(QFileInfo::exists(root_ + QStringLiteral("GENERAL/SAC9.IND")));
}

// A key typed into the database builder's log or a record editor's box
// starts a name search in the name box, as in the Info tab's boxes; the
// "Number from" box takes what is typed.
TEST_F(CommandTest, KeysInTheMaintenanceBoxesStartANameSearch) {
  ObjInfo& box = Ready();
  toolbox::Controls(box).SSTab13->show();
  box.show();
  for (int index : {23, 25, 32, 39, 40, 47, 54}) {
    SCOPED_TRACE(index);
    toolbox::Controls(box).Text2[1]->setText(QStringLiteral("[CUSTOM]"));
    // The builder's log is a box of several lines, the editor's boxes
    // hold one.
    auto* field = Find<QWidget>(core::ControlName(QStringLiteral("text"), index));
    // Tries the box of several lines first and falls back to the single-line type, so the loop can
    // treat both kinds alike.
    const auto textOf = [field] {
      auto* lines = qobject_cast<QPlainTextEdit*>(field);
      return lines != nullptr ? lines->toPlainText() : qobject_cast<QLineEdit*>(field)->text();
    };
    ShowPageOf(field);
    // Set after ShowPageOf, which may turn this strip itself. From the Adds tab the jump to the
    // main tab becomes visible.
    toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kAddsTab);
    const QString before = textOf();
    QTest::keyClick(field, Qt::Key_M, Qt::NoModifier);
    // The typed letter replaces "[CUSTOM]" and is not added to it: a new search starts with "m".
    EXPECT_EQ(toolbox::Controls(box).Text2[1]->text(), QStringLiteral("m"));
    EXPECT_EQ(toolbox::Controls(box).SSTab1->currentIndex(), toolbox::kMainTab);
    // The key must be taken by the search alone. If it reached the field too, a record being
    // edited would change.
    EXPECT_EQ(textOf(), before);
  }
  auto* numberFrom = Find<QLineEdit>(QStringLiteral("text(24)"));
  ShowPageOf(numberFrom);
  toolbox::Controls(box).Text2[1]->setText(QStringLiteral("[CUSTOM]"));
  numberFrom->clear();
  // The opposite case: here the digit stays in its own box and the name box keeps "[CUSTOM]".
  QTest::keyClicks(numberFrom, QStringLiteral("4"));
  EXPECT_EQ(numberFrom->text(), QStringLiteral("4"));
  EXPECT_EQ(toolbox::Controls(box).Text2[1]->text(), QStringLiteral("[CUSTOM]"));
}

// The Solar tab's Model page fits the toolbox's column: its planet theory
// options leave the page without a sideways scroll.
TEST_F(CommandTest, ModelPageFitsTheColumn) {
  ObjInfo& box = Ready();
  box.show();
  auto* option = Find<QRadioButton>(QStringLiteral("Option13(0)"));
  ShowPageOf(option);
  // Lets the pending layout work finish, since the widths compared below are not settled before
  // that.
  QCoreApplication::processEvents();
  ASSERT_TRUE(option->isVisible());
  QScrollArea* page = nullptr;
  // Climbs from the option through its parents and stops at the nearest scroll area. If there is
  // none, page stays null and the check after the loop ends the test.
  for (QWidget* w = option; w != nullptr && page == nullptr; w = w->parentWidget()) {
    page = qobject_cast<QScrollArea*>(w);
  }
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->horizontalScrollBar()->maximum(), 0);
  // A scroll range of zero could also come from squeezing the option, so its wanted width is
  // compared with the visible width too.
  EXPECT_LE(option->sizeHint().width(), page->viewport()->width());
}

TEST_F(CommandTest, OutlineLoaderReadsTheChosenFileAndRedraws) {
  ObjInfo& box = Ready();
  LogHooks();
  const QString file = root_ + QStringLiteral("OUTLINES/ic434.txt");
  // Two lines of coordinates, hence the two outline points expected below. The blanks around the
  // numbers must not disturb the reading.
  Touch(file, " 5.5          -2.5 \r\n 5.6          -2.25 \r\n");
  // The outline points are shared by the whole program. They are emptied here for a sure count and
  // again at the end for the tests that follow.
  chart::ResetOutlinePath();
  prompts_.ExpectOpenFile(QStringLiteral("Select the overlay file to be processed"), file);
  box.ToolboxCommand(44);
  prompts_.VerifyDone();
  EXPECT_EQ(chart::OutlinePointCount(), 2);
  EXPECT_EQ(core::ToolboxControls().Text(QStringLiteral("bt(9)")), file.toUpper());
  // Command 44 does its work without any of the logged hooks, and its one drawing comes from the
  // map model.
  EXPECT_TRUE(log_.isEmpty());
  EXPECT_EQ(view_.Drawings, 1);
  chart::ResetOutlinePath();
}

TEST_F(CommandTest, SaveIniWritesTheSettingsFile) {
  ObjInfo& box = Ready();
  const QString path = platform::ResolvePath(root_, QString::fromLatin1(core::kSettingsFileName));
  // A file left by the fixture or the load would make the final check meaningless, so it is
  // removed first.
  QFile::remove(path);
  box.ToolboxCommand(41);
  EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(CommandTest, PlanetariumReadsTheBrightStarsOnlyWhenEmpty) {
  ObjInfo& box = Ready();
  LogHooks();
  // The load has already read four stars. The number tells the readings apart: four means the
  // first tables are still in use, five means the new file was read.
  ASSERT_EQ(toolbox::BrightStars.size(), 4u);
  // A damaged file now would empty the tables if it were read again.
  Touch(root_ + QStringLiteral("CONSTEL/CONSTEL.DAT"), "x");
  box.ToolboxCommand(4);
  EXPECT_EQ(toolbox::BrightStars.size(), 4u);
  // Emptied tables are read again.
  toolbox::ResetToolboxTables();
  // The new file is written after the tables are emptied and before the command, which then has to
  // read it.
  Touch(root_ + QStringLiteral("CONSTEL/CONSTEL.DAT"), BuildConstelFile(2, 5, 2, 5));
  box.ToolboxCommand(4);
  EXPECT_EQ(toolbox::BrightStars.size(), 5u);
}

TEST_F(CommandTest, ZenithSwapTwiceReturnsAndRedrawsTwiceEachTime) {
  ObjInfo& box = Ready();
  ASSERT_FALSE(toolbox::Controls(box).Check1[toolbox::kZenithBox]->isChecked());
  box.ToolboxCommand(10);
  EXPECT_TRUE(toolbox::Controls(box).Check1[toolbox::kZenithBox]->isChecked());
  EXPECT_EQ(core::CurrentDisplayOptions.Zenith, 1);
  // A change of the zenith box alone draws once, as the table of display boxes below shows, so the
  // swap command adds a second drawing.
  EXPECT_EQ(view_.Drawings, 2);
  box.ToolboxCommand(10);
  EXPECT_FALSE(toolbox::Controls(box).Check1[toolbox::kZenithBox]->isChecked());
  EXPECT_EQ(core::CurrentDisplayOptions.Zenith, 0);
  // The counter was not reset in between: 2 from the first swap and 2 from the second make 4.
  EXPECT_EQ(view_.Drawings, 4);
  // While the all-sky view shows, the redraw is the all-sky view's.
  int horizon = 0;
  core::Hooks().SkyView.DrawHorizonView = [&] { ++horizon; };
  // These flags use -1 for on and 0 for off. Both redraws of the swap must now go to the all-sky
  // view and none to the map.
  core::HorizonViewActive = -1;
  view_.Drawings = 0;
  box.ToolboxCommand(10);
  EXPECT_EQ(horizon, 2);
  EXPECT_EQ(view_.Drawings, 0);
}

TEST_F(CommandTest, DisplayBoxesKeepTheirFieldsAndRedrawAsTheirRowsSay) {
  ObjInfo& box = Ready();
  const core::ChartState& s = core::CurrentChartState;
  struct Row {
    int Box;
    int Redraws;
    std::function<int()> Field;  // the mirrored field, or nothing
    int Ticked;
    int Unticked;
  };
  const auto none = std::function<int()>();
  // Ticked and unticked values differ from field to field: the grid and the magnitudes go between
  // 1 and -1, the labels between 0 and -1, the others between 1 and 0. Rows with none have no
  // field to compare, and their numbers are not used.
  const std::vector<Row> rows = {
      {0, 1, [&] { return s.EquatorialGrid; }, 1, -1},
      {1, 1, [&] { return s.ShowMagnitudes; }, 1, -1},
      {2, 1, [&] { return s.ShowLabels; }, 0, -1},
      {3, 1, [&] { return s.FullCards; }, 1, 0},
      {5, 1, [&] { return s.ShowVariableStars; }, 1, 0},
      {13, 1, [&] { return s.ShowDoubleStars; }, 1, 0},
      {20, 1, [&] { return s.ShowConstellationLabels; }, 1, 0},
      {8, 1, [] { return int{core::CurrentDisplayOptions.FlipH}; }, 1, 0},
      {23, 1, [] { return int{core::CurrentDisplayOptions.FlipV}; }, 1, 0},
      {18, 1, [] { return int{core::CurrentDisplayOptions.Zenith}; }, 1, 0},
      {9, 1, none, 0, 0},
      {16, 1, none, 0, 0},
      {7, 0, none, 0, 0},
      {21, 0, none, 0, 0},
      {22, 0, none, 0, 0},
  };
  for (const Row& row : rows) {
    QCheckBox* check = toolbox::Controls(box).Check1[row.Box];
    // Two clicks try both directions and leave the box as it was found, so a row does not
    // influence the ones after it.
    for (int click = 0; click < 2; ++click) {
      view_.Drawings = 0;
      toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kAddsTab);
      check->setChecked(!check->isChecked());
      EXPECT_EQ(view_.Drawings, row.Redraws) << "box " << row.Box;
      if (row.Field) {
        EXPECT_EQ(row.Field(), check->isChecked() ? row.Ticked : row.Unticked) << "box " << row.Box;
      }
      // Box 7 is the exception: it draws nothing but still turns to the main tab, while 21 and 22
      // stay where they are.
      if (row.Redraws > 0 || row.Box == 7) {
        EXPECT_EQ(toolbox::Controls(box).SSTab1->currentIndex(), toolbox::kMainTab) << "box " << row.Box;
      } else {
        EXPECT_EQ(toolbox::Controls(box).SSTab1->currentIndex(), toolbox::kAddsTab) << "box " << row.Box;
      }
    }
  }
  // "Autoupdate Solar System": the date fields show exactly while unticked.
  QCheckBox* solar = toolbox::Controls(box).Check1[toolbox::kAutoupdateSolarBox];
  solar->setChecked(false);
  // The frame and the combo box take turns, one hidden while the other is not. isHidden() is asked
  // because isVisible() would also depend on whether the page is in front.
  EXPECT_FALSE(toolbox::Controls(box).Frame13->isHidden());
  EXPECT_TRUE(toolbox::Controls(box).Combo11->isHidden());
  solar->setChecked(true);
  EXPECT_TRUE(toolbox::Controls(box).Frame13->isHidden());
  EXPECT_FALSE(toolbox::Controls(box).Combo11->isHidden());
  // The tool buttons name their pictures.
  toolbox::Controls(box).Check1[toolbox::kZenithBox]->setChecked(true);
  EXPECT_EQ(toolbox::Controls(box).Command2[10]->property(toolbox::kToolPictureProperty).toString(), QStringLiteral("tilt_tool2"));
}

TEST_F(CommandTest, GridOfZeroBecomesOneOnTheNextClick) {
  // Set before Ready() so that the load meets a zero, a third value beside the 1 and -1 that
  // clicks on this box write.
  core::CurrentChartState.EquatorialGrid = 0;
  ObjInfo& box = Ready();
  // The load must keep the zero and show it as an unticked box, without turning it into -1.
  ASSERT_EQ(core::CurrentChartState.EquatorialGrid, 0);
  ASSERT_FALSE(toolbox::Controls(box).Check1[toolbox::kEquatorialGridBox]->isChecked());
  toolbox::Controls(box).Check1[toolbox::kEquatorialGridBox]->setChecked(true);
  EXPECT_EQ(core::CurrentChartState.EquatorialGrid, 1);
}

TEST_F(CommandTest, HiddenMapKeepsBoxAndFieldTogetherWithoutRedrawing) {
  ObjInfo& box = Ready();
  view_.Visible = false;
  toolbox::Controls(box).Check1[toolbox::kMagnitudesBox]->setChecked(true);
  EXPECT_EQ(core::CurrentChartState.ShowMagnitudes, 1);
  EXPECT_EQ(view_.Drawings, 0);
  view_.Visible = true;
  toolbox::Controls(box).Check1[toolbox::kMagnitudesBox]->setChecked(false);
  EXPECT_EQ(core::CurrentChartState.ShowMagnitudes, -1);
  // The change made while the map was hidden is not drawn later on: the count goes from 0 to 1 for
  // this click alone.
  EXPECT_EQ(view_.Drawings, 1);
}

TEST_F(CommandTest, MouseReleaseOnZenithRedrawsTwice) {
  ObjInfo& box = Ready();
  // The zenith box is on this page, and a mouse click needs it to be really visible, unlike
  // setChecked in the tests above.
  toolbox::Controls(box).SSTab7->setCurrentIndex(4);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  QCoreApplication::processEvents();
  ASSERT_TRUE(toolbox::Controls(box).Check1[toolbox::kZenithBox]->isVisible());
  ASSERT_FALSE(toolbox::Controls(box).Check1[toolbox::kZenithBox]->rect().isEmpty());
  QCheckBox* zenith = toolbox::Controls(box).Check1[toolbox::kZenithBox];
  // Clicks near the left edge at half height, where the tick mark is. The default point is the
  // middle of the widget, which can lie beyond the area of a wide check box that reacts to clicks.
  QTest::mouseClick(zenith, Qt::LeftButton, Qt::NoModifier, QPoint(6, zenith->height() / 2));
  EXPECT_TRUE(zenith->isChecked());
  // The change of state accounts for one drawing and the release of the mouse on this box for the
  // other. The grid box below has the first alone.
  EXPECT_EQ(view_.Drawings, 2);
  // A click on another box redraws once.
  view_.Drawings = 0;
  QCheckBox* grid = toolbox::Controls(box).Check1[toolbox::kEquatorialGridBox];
  QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(6, grid->height() / 2));
  EXPECT_EQ(view_.Drawings, 1);
}

TEST_F(CommandTest, SpecBoxLeavesTheFocusInAVisibleHelpWindow) {
  ObjInfo& box = Ready();
  int mapFocus = 0;
  bool helpVisible = true;
  core::Hooks().Help.FocusHelpWindow = [&] { return helpVisible; };
  // Counts just the calls that ask for the focus, so showing the map without it would not matter
  // here.
  core::Hooks().Program.ShowMapWindow = [&](bool focus) { mapFocus += focus ? 1 : 0; };
  toolbox::Controls(box).Check1[toolbox::kSpecBox]->setChecked(false);
  EXPECT_EQ(mapFocus, 0);
  helpVisible = false;
  // setChecked signals a change of state and nothing else, so the box is turned the other way for
  // the second case, in which no help window takes the focus.
  toolbox::Controls(box).Check1[toolbox::kSpecBox]->setChecked(true);
  EXPECT_EQ(mapFocus, 1);
}

TEST_F(CommandTest, VerticalToolboxDoesNothingDuringStartUp) {
  ObjInfo& box = Ready();
  box.move(40, 30);
  toolbox::Controls(box).Label20[0]->setText(QStringLiteral(">>"));
  // The flag is on just around the tick. It goes back to 0 before the checks, because the second
  // half of the test needs normal running.
  core::StartingUp = -1;
  toolbox::Controls(box).Check1[toolbox::kVerticalToolboxBox]->setChecked(true);
  core::StartingUp = 0;
  EXPECT_EQ(toolbox::Controls(box).Label20[0]->text(), QStringLiteral(">>"));
  EXPECT_EQ(box.pos(), QPoint(40, 30));
  EXPECT_EQ(view_.Drawings, 0);
  // Afterwards the toolbox goes to the left edge, and back to the start-up
  // place, redrawing each time.
  core::StartupLayout.ToolboxLeft = 300;
  core::StartupLayout.ToolboxTop = 150;
  core::StartupLayout.ToolboxHeight = 3000;
  toolbox::Controls(box).Check1[toolbox::kVerticalToolboxBox]->setChecked(false);
  // The start-up place is kept in twips, fifteen to a pixel here: 300 / 15 = 20 and 150 / 15 = 10.
  EXPECT_EQ(box.pos(), QPoint(20, 10));
  EXPECT_EQ(toolbox::Controls(box).Label20[0]->text(), QStringLiteral(">>"));
  toolbox::Controls(box).Check1[toolbox::kVerticalToolboxBox]->setChecked(true);
  EXPECT_EQ(toolbox::Controls(box).Label20[0]->text(), QStringLiteral(" "));
  EXPECT_EQ(box.pos(), QPoint(0, 0));
  // One drawing for each of the two changes after the start, and none for the tick made during it.
  EXPECT_EQ(view_.Drawings, 2);
}

}  // namespace
}  // namespace toolboxtest
