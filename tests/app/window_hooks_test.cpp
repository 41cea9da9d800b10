// The calls between the map window and the toolbox on the real windows, each
// from the control or the map event a user works: the colour scheme and the
// swatches redraw the map, a right click names a background star, key J
// closes the toolbox's intro, a root without its index turns the centre box
// red, a double click on the tab strip starts the placing of the toolbox,
// "About" shows the splash window, and the toolbox's commands and display
// boxes enable, maximise, hide, place and free the map window. Start-up
// shows the map from its creation on, maximized, and never hides it.
#include "program_fixture.h"

#include "app/small_windows.h"

#include "core/colour_tables.h"
#include "platform/twips.h"
#include "support/window_events.h"
#include "toolbox/map_fields.h"

#include <QApplication>
#include <QCheckBox>
#include <QTextEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>

#include <cmath>

namespace apptest {
namespace {

const QColor kHookGreen(0, 255, 0);
const QColor kHookRed(255, 0, 0);

int Pixels(double twips) { return static_cast<int>(std::lround(platform::TwipsToPixels(twips))); }

// How many pixels of an image have a colour.
int CountPixels(const QImage& image, const QColor& colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour ? 1 : 0;
  }
  return n;
}

// A window manager places and maximizes the newly shown map while the comet
// and asteroid loaders let events through: the resizes lay the map out and
// leave it shown.
TEST_F(ProgramTest, MapStaysShownWhenResizedWhileStartUpLoads) {
  int resized = 0;
  StartProgram([&resized] {
    const auto load = core::Hooks().SolarSystem.CometsAsteroidsCommand;
    ASSERT_TRUE(load);
    core::Hooks().SolarSystem.CometsAsteroidsCommand = [load, &resized](core::MinorBodyCommandId command) {
      mapwin::MapWindow& map = mapwin::MapWindow::Instance();
      if (map.isVisible()) ++resized;
      map.resize(map.width() - 20, map.height() - 10);
      QCoreApplication::processEvents();
      load(command);
    };
  });
  EXPECT_EQ(resized, 2);
  EXPECT_TRUE(Map().isVisible());
  EXPECT_EQ(core::StartingUp, 0);
  EXPECT_TRUE(Map().LastDrawing().Drawn);
}

// The map window at start-up: shown from its creation on and never hidden or
// minimized again while start-up runs (a window manager acts on such a
// request late, and could take the map off the screen for good after the
// next show). A suite of its own, so that the map window is made here: it
// lives as long as the test program.
class MapAtStartUp : public ProgramTest {};

TEST_F(MapAtStartUp, ShownFromItsCreationOnAndMaximized) {
  const bool madeHere = mapwin::CurrentMapView() == nullptr;
  testsupport::WindowEvents<mapwin::MapWindow> events;
  StartProgram();
  EXPECT_TRUE(Map().isVisible());
  if (madeHere) {
    EXPECT_EQ(events.Seen, QStringList{QStringLiteral("shown")});
    EXPECT_TRUE(Map().windowState() & Qt::WindowMaximized);
  } else {
    // Hidden by an earlier test: shown again, and only shown.
    EXPECT_FALSE(events.Seen.contains(QStringLiteral("hidden"))) << events.Seen.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(events.Seen.contains(QStringLiteral("minimized")));
  }
  EXPECT_EQ(core::StartingUp, 0);
}

TEST_F(ProgramTest, ColourSchemeAndSwatchRedrawTheMap) {
  StartProgram();
  QSignalSpy drawn(&Map(), &mapwin::MapWindow::chartDrawn);
  const QImage standard = Map().ChartImage().copy();
  toolbox::Controls(Box()).Cols[1]->click();  // "Night"
  EXPECT_GE(drawn.count(), 1);
  EXPECT_NE(Map().ChartImage(), standard);

  // The swatch of the map background: the picked colour fills the map.
  drawn.clear();
  const QColor picked(10, 20, 30);
  prompts_.ExpectColour(core::RgbColour(picked.red(), picked.green(), picked.blue()));
  QTest::mouseClick(toolbox::Controls(Box()).Label3[0], Qt::LeftButton);
  prompts_.VerifyDone();
  EXPECT_GE(drawn.count(), 1);
  const QImage& image = Map().ChartImage();
  EXPECT_GT(CountPixels(image, picked), image.width() * image.height() / 2);
}

TEST_F(ProgramTest, RightClickOnABackgroundStarShowsItsTip) {
  StartProgram();
  Control<QRadioButton>(QStringLiteral("Option10(1)"))->click();  // "Background stars"
  ASSERT_FALSE(Map().Label2->isVisible());
  // The star is at the chart centre.
  QTest::mouseClick(&Map(), Qt::RightButton, Qt::NoModifier, MapCentre());
  ASSERT_TRUE(Map().Label2->isVisible());
  // The star's place as its file stores it, its magnitude and its colour
  // index, one to a line.
  EXPECT_EQ(Map().Label2->text(), QStringLiteral("R.A.= +03h45.60m\nDEC.= +24\u00BA00.0'\nMAG= 4.5\nB-V=+0.6"));
}

// Whether the toolbox shows its intro panel in place of its eight tab buttons.
bool IntroShows(toolbox::ObjInfo& box) {
  const toolbox::WindowControls& c = toolbox::Controls(box);
  const bool intro = !c.Image1->isHidden();
  EXPECT_EQ(!c.Label6[0]->isHidden(), intro);
  EXPECT_EQ(!c.Label6[1]->isHidden(), intro);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(c.Command2[static_cast<std::size_t>(i)]->isHidden(), intro) << i;
  return intro;
}

// Settings on which no display box of the toolbox's load changes: the
// constellation labels' box starts unticked, as the field says.
void SettingsThatChangeNoDisplayBox() { core::CurrentChartState.ShowConstellationLabels = 0; }

TEST_F(ProgramTest, KeyJOnTheMapClosesTheToolboxIntro) {
  SettingsThatChangeNoDisplayBox();
  StartProgram();
  ASSERT_TRUE(IntroShows(Box()));
  QTest::keyClick(&Map(), Qt::Key_J);
  EXPECT_FALSE(IntroShows(Box()));
}

// The built-in settings label the constellations while the box starts
// unticked: the load ticks it and its handling runs, which applies the
// fields and so removes the intro panel. The map window shows from its
// creation on, before the load sets the boxes. (On settings that change no
// box the panel stays until the first command: the test above.)
TEST_F(ProgramTest, TheLoadOfTheToolboxRemovesTheIntroWhenItChangesADisplayBox) {
  ASSERT_EQ(core::CurrentChartState.ShowConstellationLabels, 1);
  bool mapShown = false;
  StartProgram([&mapShown] {
    const auto build = core::Hooks().ToolboxPanels.BuildMagnificationTable;
    core::Hooks().ToolboxPanels.BuildMagnificationTable = [build, &mapShown] {
      mapShown = core::CallHookOr(false, core::Hooks().Program.MapWindowVisible);
      if (build) build();
    };
  });
  EXPECT_TRUE(mapShown);
  EXPECT_TRUE(Map().isVisible());
  EXPECT_TRUE(toolbox::Controls(Box()).Check1[toolbox::kConstellationLabelsBox]->isChecked());
  EXPECT_FALSE(IntroShows(Box()));
}

TEST_F(ProgramTest, RootWithoutTheIndexTurnsTheCentreBoxRed) {
  StartProgram();
  const QLineEdit* centre = toolbox::Controls(Box()).Text2[toolbox::kCentreRaBoxIndex];
  const QColor normal = toolbox::Controls(Box()).Text2[toolbox::kNameBoxIndex]->palette().color(QPalette::Text);
  ASSERT_NE(normal, kHookRed);
  ASSERT_EQ(centre->palette().color(QPalette::Text), normal);
  const QString index = root_ + QStringLiteral("GENERAL/SAC.IND");
  ASSERT_TRUE(QFile::rename(index, index + QStringLiteral(".away")));
  prompts_.ExpectMessage(QStringLiteral("Orvantix root folder not valid\r\nCorrect the location and try it again"),
                         QStringLiteral("Error"), platform::Buttons::Ok);
  TypeIntoBox(toolbox::kFieldBoxIndex, QStringLiteral("10"));
  prompts_.VerifyDone();
  EXPECT_EQ(centre->palette().color(QPalette::Text), kHookRed);

  ASSERT_TRUE(QFile::rename(index + QStringLiteral(".away"), index));
  TypeIntoBox(toolbox::kFieldBoxIndex, QStringLiteral("10"));
  EXPECT_EQ(centre->palette().color(QPalette::Text), normal);
}

TEST_F(ProgramTest, DoubleClickOnTheTabStripPlacesTheToolboxWithTheMouse) {
  StartProgram();
  QTest::mouseDClick(toolbox::Controls(Box()).SSTab1->tabBar(), Qt::LeftButton);
  EXPECT_EQ(core::ToolboxPlacing, -1);
  EXPECT_FALSE(Box().isVisible());
  const mapwin::MapOverlays& overlays = mapwin::Tools().Overlays;
  EXPECT_TRUE(overlays.Shape1.Visible);
  EXPECT_EQ(overlays.Shape1.Colour, kHookGreen);
  EXPECT_TRUE(overlays.Label1.Visible);
  EXPECT_EQ(overlays.Label1.Colour, kHookGreen);
  EXPECT_EQ(overlays.Label1.Caption, QStringLiteral("Move the toolbox to the wished map position and\r\n"
                                                    "release the mouse to place the toolbox there"));

  // The frame follows the pointer; the release puts the toolbox there (a
  // place where the whole toolbox stays on the screen).
  const QPoint at(Map().width() / 10, Map().height() / 10);
  QTest::mouseMove(&Map(), at);
  EXPECT_TRUE(overlays.Shape1.Visible);
  QTest::mouseRelease(&Map(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(core::ToolboxPlacing, 0);
  EXPECT_TRUE(Box().isVisible());
  EXPECT_FALSE(overlays.Shape1.Visible);
  EXPECT_FALSE(overlays.Label1.Visible);
  const QRect map = Map().frameGeometry();
  EXPECT_NEAR(Box().frameGeometry().left(), map.left() + at.x() * map.width() / Map().width(), 2);
  EXPECT_NEAR(Box().frameGeometry().top(), map.top() + at.y() * map.height() / Map().height(), 2);
  EXPECT_TRUE(Box().screen()->availableGeometry().contains(Box().frameGeometry()));

  // A release that would put part of the toolbox off the screen places it
  // as near as the screen allows.
  QTest::mouseDClick(toolbox::Controls(Box()).SSTab1->tabBar(), Qt::LeftButton);
  const QPoint corner(Map().width() - 2, Map().height() - 2);
  QTest::mouseMove(&Map(), corner);
  QTest::mouseRelease(&Map(), Qt::LeftButton, Qt::NoModifier, corner);
  EXPECT_TRUE(Box().isVisible());
  EXPECT_TRUE(Box().screen()->availableGeometry().contains(Box().frameGeometry()));
}

TEST_F(ProgramTest, AboutShowsTheSplashWindow) {
  StartProgram();
  ASSERT_EQ(VisibleWindow(QStringLiteral("Presentacion")), nullptr);
  Control<QPushButton>(QStringLiteral("Command2(20)"))->click();
  EXPECT_NE(VisibleWindow(QStringLiteral("Presentacion")), nullptr);
}

TEST_F(ProgramTest, MaximizeAndFilesActOnTheMapWindow) {
  StartProgram();
  Map().showNormal();
  ASSERT_FALSE(Map().isMaximized());
  Control<QPushButton>(QStringLiteral("Command2(14)"))->click();  // "Maximize"
  EXPECT_TRUE(Map().isMaximized());

  // "Files": the folder setup window takes the place of the map and the toolbox.
  Control<QPushButton>(QStringLiteral("Command2(15)"))->click();
  EXPECT_FALSE(Map().isVisible());
  EXPECT_FALSE(Box().isVisible());
  ASSERT_NE(app::Config::Existing(), nullptr);
  EXPECT_TRUE(app::Config::Existing()->isVisible());
}

TEST_F(ProgramTest, MapAndToolboxKeepTheirOwnEnabledStates) {
  StartProgram();
  // The horizon editor's command disables both windows (the editor, when it
  // closes, enables the toolbox again); "Visib" enables the map again.
  core::Hooks().ToolboxWindow.ToolboxCommand(core::ToolboxCommandId::EditHorizon);
  EXPECT_FALSE(Map().isEnabled());
  EXPECT_FALSE(Box().isEnabled());
  Box().setEnabled(true);
  EXPECT_FALSE(Map().isEnabled());
  Control<QPushButton>(QStringLiteral("Command2(9)"))->click();  // "Visib"
  EXPECT_TRUE(Map().isEnabled());

  // Disabling the map leaves the toolbox as it was; "Docked" enables the map.
  core::Hooks().Map.SetMapWindowEnabled(false);
  EXPECT_TRUE(Box().isEnabled());
  EXPECT_TRUE(core::Hooks().ToolboxWindow.ToolboxEnabled());
  toolbox::Controls(Box()).Check1[toolbox::kDockedBox]->click();
  EXPECT_TRUE(Map().isEnabled());

  // A key on the map reaches the toolbox only while the toolbox takes input.
  struct Case {
    bool ToolboxEnabled;
    int TabAfterKey2;
  };
  for (const Case& c : {Case{false, toolbox::kMainTab}, Case{true, toolbox::kInfoTab}}) {
    SCOPED_TRACE(c.ToolboxEnabled);
    toolbox::Controls(Box()).SSTab1->setCurrentIndex(toolbox::kMainTab);
    Box().setEnabled(c.ToolboxEnabled);
    EXPECT_EQ(core::Hooks().ToolboxWindow.ToolboxEnabled(), c.ToolboxEnabled);
    QTest::keyClick(&Map(), Qt::Key_2);
    EXPECT_EQ(toolbox::Controls(Box()).SSTab1->currentIndex(), c.TabAfterKey2);
  }
}

TEST_F(ProgramTest, FullScreenTakesTheMapWindowsBorderAway) {
  StartProgram();
  QCheckBox* fullScreen = toolbox::Controls(Box()).Check1[toolbox::kFullScreenBox];
  // Each click flips the box; ticked, the map loses its border and covers the
  // screen; unticked, it is maximised with its border again.
  for (const bool ticked : {true, false}) {
    SCOPED_TRACE(ticked);
    fullScreen->click();
    ASSERT_EQ(fullScreen->isChecked(), ticked);
    EXPECT_TRUE(Map().isVisible());
    EXPECT_EQ(Map().isMaximized(), !ticked);
    EXPECT_EQ(Map().windowFlags().testFlag(Qt::FramelessWindowHint), ticked);
    EXPECT_EQ(Map().Label5->isVisible(), ticked);
  }
  fullScreen->click();
  EXPECT_EQ(Map().Label5->text(), QStringLiteral(" "));
  const QRect screen = Map().screen()->geometry();
  EXPECT_EQ(Map().frameGeometry(), QRect(screen.left() + Pixels(-100), screen.top() + Pixels(-400),
                                         screen.width() + Pixels(200), screen.height()));
}

TEST_F(ProgramTest, VerticalToolboxGivesTheMapTheRestOfTheScreen) {
  StartProgram();
  ASSERT_GT(core::StartupLayout.MapWidth, 0);
  // A map recorded at start-up larger than the toolbox, so that the map
  // window's own rule (never smaller than the toolbox docked in it) keeps out.
  core::StartupLayout.MapWidth = platform::PixelsToTwips(3000);
  core::StartupLayout.MapHeight = platform::PixelsToTwips(2500);
  const core::StartupGeometry start = core::StartupLayout;
  // The map's notebook, which the toolbox's notebook box shows in this layout.
  Map().RTF2->setPlainText(QStringLiteral("Seen at 23h: faint halo"));
  QCheckBox* vertical = toolbox::Controls(Box()).Check1[toolbox::kVerticalToolboxBox];
  vertical->click();
  ASSERT_TRUE(vertical->isChecked());
  const int tabWidth = toolbox::Controls(Box()).SSTab1->width();
  EXPECT_FALSE(Map().isMaximized());
  EXPECT_EQ(Map().frameGeometry(), QRect(tabWidth, 0, Pixels(start.MapWidth) - tabWidth, Pixels(start.MapHeight)));
  EXPECT_EQ(Control<QTextEdit>(QStringLiteral("RTF2"))->toPlainText(), QStringLiteral("Seen at 23h: faint halo"));

  vertical->click();
  ASSERT_FALSE(vertical->isChecked());
  EXPECT_TRUE(Map().isMaximized());
}

// The progress window of the long runs: the hooks show it with its caption
// and step, change the step, and close it (a later show makes it again).
TEST_F(ProgramTest, ProgressHooksShowStepAndCloseTheProgressWindow) {
  StartProgram();
  auto shownProgress = [] {
    app::msgwin* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* window = dynamic_cast<app::msgwin*>(widget);
      if (window != nullptr && window->isVisible()) shown = window;
    }
    return shown;
  };
  const core::AppHooks& h = core::Hooks();
  for (int round = 0; round < 2; ++round) {
    h.Program.ShowProgressWindow(QStringLiteral("Generating sky atlas"), QStringLiteral("Making chart 1"));
    app::msgwin* window = shownProgress();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Generating sky atlas"));
    EXPECT_EQ(window->Label2->text(), QStringLiteral("Making chart 1"));
    h.Program.SetProgressWindowStep(QStringLiteral("Making index labels"));
    EXPECT_EQ(window->Label2->text(), QStringLiteral("Making index labels"));
    h.Program.CloseProgressWindow();
    EXPECT_EQ(shownProgress(), nullptr);
  }
  // Steps and closes without a window do nothing.
  h.Program.SetProgressWindowStep(QStringLiteral("nothing"));
  h.Program.CloseProgressWindow();
}

}  // namespace
}  // namespace apptest
