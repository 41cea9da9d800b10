// The map window on the offscreen platform: what its creation loads, its
// resize handling (one redraw, the toolbox docked at its lower-left corner),
// its close requests and the pointer line under the mouse.
#include "map_fixture.h"

#include "astro/sky_coordinates.h"
#include "catalog/atlas_charts.h"
#include "core/control_names.h"
#include "mapwin/map_menus.h"
#include "mapwin/map_tables.h"
#include "mapwin/map_tools.h"
#include "mapwin/map_window.h"
#include "support/window_events.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QMenu>
#include <QTextEdit>

#include <functional>

namespace maptest {
namespace {

using mapwin::MapWindow;

class MapWindowTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    catalog::AtlasBandTables = catalog::AtlasBandTableSet{};
    astro::ConstellationLimits = astro::ConstellationLimitTable{};
    core::CurrentChartState.FieldOfView = 20;
    core::CurrentChartState.CentreRA = 5.5f;
    core::Hooks().Program.ToolboxFrame = [this] { return std::optional<QRect>(toolbox_); };
    core::Hooks().Program.MoveToolbox = [this](int left, int top) {
      toolbox_.moveTo(left, top);
      ++toolboxMoves_;
    };
  }

  static void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  QRect toolbox_{0, 0, 520, 380};
  int toolboxMoves_ = 0;
};

TEST_F(MapWindowTest, CreationLoadsTheResourceTablesAndTheNotebook) {
  catalogtest::WriteFile(root_ + QStringLiteral("notebook.txt"), "Clear skies at the \xBA" "C\r\nsecond line\r\n");
  MapWindow window;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Orvantix - Main Map"));
  // "uran:" with its fourth list in minutes, "s2000:" as read, "limcons:".
  EXPECT_FLOAT_EQ(catalog::AtlasBandTables.Uranometria.DecLow[1], 84.5f);
  EXPECT_FLOAT_EQ(catalog::AtlasBandTables.Uranometria.RaStart[1], 12.0f);
  EXPECT_FLOAT_EQ(catalog::AtlasBandTables.SkyAtlas.RaStart[3], 3.5f);
  EXPECT_EQ(astro::ConstellationLimits.Names[1], QStringLiteral("UMI"));
  EXPECT_EQ(astro::ConstellationLimits.Names[357].isEmpty(), false);
  EXPECT_EQ(window.RTF2->toPlainText(), QStringLiteral("Clear skies at the \u00BAC\nsecond line\n"));
  EXPECT_FALSE(window.RTF2->isVisible());
  EXPECT_EQ(core::CurrentFileName, root_ + QStringLiteral("notebook.txt"));
  EXPECT_EQ(core::CurrentChartState.LayoutReady, -1);
  EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("Label6"))->property("text").toString(),
            QStringLiteral("Telescope RA=[ ]  DEC=[ ]"));
  // The telescope card tells what a click on it does.
  EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("Label6"))->toolTip(),
            QStringLiteral("Click on this card to center the main map on these coordinates"));
}

TEST_F(MapWindowTest, NotebookSizeLimits) {
  struct Case {
    qsizetype Size;
    bool Loaded;
  };
  const Case cases[] = {{0, false}, {1, true}, {999999, true}, {1000000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Size);
    catalogtest::WriteFile(root_ + QStringLiteral("notebook.txt"), QByteArray(c.Size, 'a'));
    const std::optional<QString> text = mapwin::LoadNotebookText(root_);
    ASSERT_EQ(text.has_value(), c.Loaded);
    if (c.Loaded) {
      EXPECT_EQ(text->size(), c.Size);
    }
  }
  QFile::remove(root_ + QStringLiteral("notebook.txt"));
  core::CurrentFileName.clear();
  EXPECT_FALSE(mapwin::LoadNotebookText(root_).has_value());
  EXPECT_EQ(core::CurrentFileName, root_ + QStringLiteral("notebook.txt"));
  MapWindow window;
  EXPECT_TRUE(window.RTF2->toPlainText().isEmpty());
}

TEST_F(MapWindowTest, CreationWithoutTheResourceFileLeavesTheTablesEmpty) {
  QFile::remove(root_ + QStringLiteral("TARVO.RES"));
  core::ClearResourceFileCache();
  const mapwin::MapTablesLoad load = mapwin::LoadMapTables(root_);
  EXPECT_FALSE(load.AtlasBands);
  EXPECT_FALSE(load.ConstellationBoundaries);
  MapWindow window;
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(astro::ConstellationLimits.Names[1], QString());
}

TEST_F(MapWindowTest, AfterStartUpCreationEndsAsANormalWindowOfTheToolboxSize) {
  MapWindow window;
  Settle();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
  EXPECT_EQ(window.frameGeometry().size(), toolbox_.size());
  EXPECT_TRUE(window.LastDrawing().Drawn);
  // The toolbox sits at the window's lower-left corner.
  const QRect frame = window.frameGeometry();
  EXPECT_GE(toolboxMoves_, 1);
  EXPECT_EQ(toolbox_.bottomLeft(), frame.bottomLeft());
}

// During start-up the window shows from its creation on, maximized, and is
// never hidden or minimized: a window manager would act on such a request
// after the later show and could leave the map off the screen.
TEST_F(MapWindowTest, DuringStartUpCreationMaximizesTheShownWindowAndDrawsNothing) {
  core::StartingUp = -1;
  bool viewerMoved = false;
  core::Hooks().Viewer.ViewerVisible = [] { return false; };
  core::Hooks().Viewer.ViewerFrame = [] { return std::optional<QRect>(QRect(0, 0, 300, 200)); };
  core::Hooks().Viewer.MoveViewer = [&](int, int) { viewerMoved = true; };
  testsupport::WindowEvents<MapWindow> events;
  MapWindow window;
  QSignalSpy drawn(&window, &MapWindow::chartDrawn);
  Settle();
  EXPECT_EQ(events.Seen, QStringList{QStringLiteral("shown")});
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
  EXPECT_FALSE(window.LastDrawing().Drawn);
  EXPECT_EQ(drawn.count(), 0);
  EXPECT_GE(toolboxMoves_, 1);
  // A hidden viewer is docked during start-up.
  EXPECT_TRUE(viewerMoved);

  // The window manager maximizing the window while start-up goes on: laid
  // out again, still shown, still nothing drawn.
  toolboxMoves_ = 0;
  QResizeEvent placed(window.size(), QSize(640, 480));
  QCoreApplication::sendEvent(&window, &placed);
  Settle();
  EXPECT_EQ(events.Seen, QStringList{QStringLiteral("shown")});
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(toolboxMoves_, 1);
  EXPECT_EQ(drawn.count(), 0);
  core::StartingUp = 0;
}

TEST_F(MapWindowTest, ResizeRedrawsOnceWithTheAutomaticLimit) {
  bool viewerMoved = false;
  core::Hooks().Viewer.ViewerVisible = [] { return false; };
  core::Hooks().Viewer.ViewerFrame = [] { return std::optional<QRect>(QRect(0, 0, 300, 200)); };
  core::Hooks().Viewer.MoveViewer = [&](int, int) { viewerMoved = true; };
  MapWindow window;
  Settle();
  QSignalSpy drawn(&window, &MapWindow::chartDrawn);
  toolboxMoves_ = 0;
  core::CurrentChartState.StarLimit = 9;
  window.resize(900, 700);
  ASSERT_TRUE(QTest::qWaitFor([&] { return drawn.count() >= 1; }, 2000));
  Settle();
  EXPECT_EQ(drawn.count(), 1);
  EXPECT_EQ(window.ChartImage().size(), QSize(900, 700));
  EXPECT_NEAR(window.LastDrawing().DrawnState.StarLimitUsed,
              chart::AutomaticStarLimit(20) + core::CurrentChartState.StarLimitOffset, 1e-4);
  EXPECT_EQ(toolboxMoves_, 1);
  EXPECT_EQ(toolbox_.bottomLeft(), window.frameGeometry().bottomLeft());
  // A hidden viewer is not moved after start-up.
  EXPECT_FALSE(viewerMoved);
  EXPECT_TRUE(window.isVisible());
}

TEST_F(MapWindowTest, WindowSmallerThanTheToolboxGrowsToIt) {
  MapWindow window;
  Settle();
  window.resize(200, 100);
  Settle();
  EXPECT_GE(window.frameGeometry().width(), toolbox_.width());
  EXPECT_GE(window.frameGeometry().height(), toolbox_.height());
  EXPECT_EQ(toolbox_.bottomLeft(), window.frameGeometry().bottomLeft());
}

// A maximized window lower than the toolbox keeps the size the screen gives
// it (a resize would restore it); the toolbox docks at its lower-left corner.
TEST_F(MapWindowTest, MaximizedWindowLowerThanTheToolboxStaysMaximized) {
  MapWindow window;
  Settle();
  const QRect screen = window.screen()->availableGeometry();
  toolbox_ = QRect(0, 0, 520, screen.height() + 100);
  window.showMaximized();
  Settle();
  ASSERT_TRUE(window.windowState() & Qt::WindowMaximized);
  const QSize maximized = window.size();
  core::CurrentChartState.LayoutReady = -1;
  QResizeEvent resized(window.size(), QSize(640, 480));
  QCoreApplication::sendEvent(&window, &resized);
  Settle();
  EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
  EXPECT_EQ(window.size(), maximized);
  EXPECT_EQ(toolbox_.bottomLeft(), window.frameGeometry().bottomLeft());
}

TEST_F(MapWindowTest, MinimizedWindowComesBackAsANormalWindow) {
  MapWindow window;
  Settle();
  QSignalSpy drawn(&window, &MapWindow::chartDrawn);
  window.showMinimized();
  Settle();
  EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
  EXPECT_EQ(window.frameGeometry().size(), toolbox_.size());
  const QRect screen = window.screen()->geometry();
  EXPECT_EQ(window.frameGeometry().left(), static_cast<int>((screen.width() - toolbox_.width()) * 0.5));
  EXPECT_EQ(window.frameGeometry().top(), static_cast<int>((screen.height() - toolbox_.height() * 0.5) * 0.5));
  EXPECT_GE(drawn.count(), 1);
}

TEST_F(MapWindowTest, CloseRequestsHideTheNotebookThenTheDocumentsThenAskTheToolbox) {
  int shown = 0;
  int closes = 0;
  core::Hooks().ToolboxWindow.ShowToolbox = [&] { ++shown; };
  core::Hooks().Program.CloseToolbox = [&] { ++closes; };
  MapWindow window;
  Settle();
  window.RTF1->show();
  window.RTF2->show();
  window.close();
  EXPECT_FALSE(window.RTF2->isVisible());
  EXPECT_TRUE(window.RTF1->isVisible());
  EXPECT_EQ(shown, 1);
  window.close();
  EXPECT_FALSE(window.RTF1->isVisible());
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(closes, 0);
  window.close();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(window.isVisible());
  // While the program is ending, nothing is asked and the window stays.
  core::Exiting = -1;
  window.close();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(window.isVisible());
  core::Exiting = 0;
}

TEST_F(MapWindowTest, PointerLineFollowsTheMouse) {
  Controls().SetValue(QStringLiteral("Check9(1)"), 1);
  MapWindow window;
  Settle();
  ASSERT_TRUE(window.LastDrawing().Drawn);
  const QPoint centre(window.width() / 2, window.height() / 2);
  QTest::mouseMove(&window, centre);
  QMouseEvent move(QEvent::MouseMove, QPointF(centre), QPointF(window.mapToGlobal(centre)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &move);
  // The chart's centre is 5h30m, Dec 0.
  EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("Orvantix[Eq:+05h"))) << window.windowTitle().toStdString();
  // In label mode the label shows the line at the lower right corner.
  Controls().SetValue(QStringLiteral("Check9(8)"), 1);
  QCoreApplication::sendEvent(&window, &move);
  EXPECT_TRUE(window.Label5->isVisible());
  EXPECT_TRUE(window.Label5->text().startsWith(QStringLiteral("Orvantix  [Eq:")));
  EXPECT_EQ(window.Label5->geometry().bottomRight(), window.rect().bottomRight());
}

// The eyepiece circle that a Shift-click lays on the chart, its caption and
// the camera frame's lines belong to the chart they were laid on: every later
// drawing of the map, whatever asks for it, hides them where they stand, and
// the next click recentres instead of moving the circle.
TEST_F(MapWindowTest, EveryMainDrawingHidesTheEyepieceCircleAndTheFrameLines) {
  core::CurrentChartState.BinocularFieldText = QStringLiteral("2");
  core::CurrentChartState.BinocularSpecText = QStringLiteral("7x50");
  Controls().SetValue(core::kBinocularOption, 1);
  Controls().SetText(core::kFrameBox, QStringLiteral("20x15"));
  core::Hooks().ToolboxPanels.DrawFieldFrame = [](float angle) { mapwin::PlaceFieldFrame(angle); };
  MapWindow window;
  Settle();
  mapwin::MapOverlays& o = mapwin::Tools().Overlays;
  auto zoomPreset = [&window] {
    mapwin::PopUpMapMenu(mapwin::MapMenu::Zoom);
    QMenu* menu = window.Menu(mapwin::MapMenu::Zoom);
    const QString item = core::ControlName(mapwin::MapMenuOf(mapwin::MapMenu::Zoom).ItemName, 3);
    menu->findChild<QAction*>(item)->trigger();
    menu->hide();
  };
  struct Case {
    const char* What;
    std::function<void()> Redraw;
  };
  const Case cases[] = {
      {"pan key", [&window] { QTest::keyClick(&window, Qt::Key_Left); }},
      {"zoom menu preset", zoomPreset},
      {"any other refresh", [] { mapwin::RedrawMainChart(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    mapwin::ResetMapTools();
    core::CurrentChartState.CentreRA = 5.5f;
    core::CurrentChartState.CentreDec = 0;
    core::CurrentChartState.FieldOfView = 20;
    mapwin::RedrawMainChart();
    Settle();
    const QPoint centre(window.width() / 2, window.height() / 2);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::ShiftModifier, centre);
    ASSERT_TRUE(o.Shape2.Visible);
    ASSERT_TRUE(o.Label3.Visible);
    for (const mapwin::OverlayLine& line : o.Line2) ASSERT_TRUE(line.Visible);
    const mapwin::OverlayBox circle = o.Shape2;

    QSignalSpy drawn(&window, &MapWindow::chartDrawn);
    c.Redraw();
    Settle();
    ASSERT_GE(drawn.count(), 1);
    EXPECT_FALSE(o.Shape2.Visible);
    EXPECT_FALSE(o.Label3.Visible);
    for (const mapwin::OverlayLine& line : o.Line2) EXPECT_FALSE(line.Visible);
    // They keep their places.
    EXPECT_FLOAT_EQ(o.Shape2.Left, circle.Left);
    EXPECT_FLOAT_EQ(o.Shape2.Top, circle.Top);

    // A plain click now recentres the chart: one more drawing.
    drawn.clear();
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(centre.x() + 40, centre.y()));
    Settle();
    EXPECT_EQ(drawn.count(), 1);
    EXPECT_FALSE(o.Shape2.Visible);
  }
}

// The all-sky view lays the altitude strip over the window's foot; the chart
// drawn after it takes the strip and its read-out away.
TEST_F(MapWindowTest, TheChartHidesTheAltitudeStripOfTheAllSkyView) {
  MapWindow window;
  Settle();
  window.PlaceAltitudeStrip();
  window.Label9->show();
  ASSERT_TRUE(window.Picture2->isVisible());
  mapwin::RedrawMainChart();
  Settle();
  EXPECT_FALSE(window.Picture2->isVisible());
  EXPECT_FALSE(window.Label9->isVisible());
  // A refresh refused while a drawing runs leaves the strip as it is.
  window.PlaceAltitudeStrip();
  core::CurrentChartState.RedrawEnabled = 0;
  mapwin::RedrawMainChart();
  EXPECT_TRUE(window.Picture2->isVisible());
  core::CurrentChartState.RedrawEnabled = -1;
}

// In the all-sky view a movement over the map takes the altitude strip's
// read-out away. The strip's own movements, presses and releases (also those
// over the read-out, which lies on the strip) reach none of the map's tools:
// the read-out stays and the view does not tilt.
TEST_F(MapWindowTest, AllSkyPointerOverTheMapHidesTheStripReadout) {
  MapWindow window;
  Settle();
  core::HorizonViewActive = -1;
  core::HorizonAltitude = 20;
  window.PlaceAltitudeStrip();
  window.Label9->setText(QStringLiteral("x"));
  window.Label9->adjustSize();
  window.Label9->move(window.Picture2->pos());
  window.Label9->show();
  // The pointer on the read-out is on the strip below it.
  EXPECT_EQ(window.childAt(window.Label9->geometry().center()), window.Picture2);
  const auto send = [](QWidget* widget, QEvent::Type type, QPoint at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
  };
  for (const QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    send(window.Picture2, type, QPoint(1, 1));
  }
  EXPECT_FALSE(window.Label9->isHidden());
  EXPECT_FLOAT_EQ(core::HorizonAltitude, 20);
  send(&window, QEvent::MouseMove, QPoint(window.width() / 2, window.height() / 3));
  EXPECT_TRUE(window.Label9->isHidden());
  core::HorizonViewActive = 0;
}

}  // namespace
}  // namespace maptest
