// The time plots on the toolbox: the target lists keep each other in step
// and draw each plot once, the Info tab's pages draw their plot, the real
// plots land on the picture boxes (a hidden one stays blank), and the
// pointer's cross-hair, read-outs and release over the day plot and the
// one-year monitor.
#include "toolbox/toolbox_fixture.h"

#include "astro/calendar.h"
#include "astro/sky_time.h"
#include "catalog/active_object.h"
#include "chart/sky_data_builders.h"
#include "chart/sky_outline_data.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "mapwin/map_window.h"
#include "timeplots/altitude_strip.h"
#include "core/map_time.h"
#include "core/observer_site.h"
#include "platform/picture_box.h"
#include "timeplots/altitude_plots.h"
#include "timeplots/horizontal_ephemeris.h"
#include "timeplots/plot_graph.h"
#include "timeplots/plot_surfaces.h"
#include "toolbox/info_tab.h"

#include <QCoreApplication>
#include <QFrame>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

struct SetTimeCall {
  double Jd;
  int Replot;
  int Upcomast;
};

class PlotSurfacesTest : public toolboxtest::ToolboxTest {
 protected:
  void SetUp() override {
    ToolboxTest::SetUp();
    timeplots::ResetPlotState();
  }
  void TearDown() override {
    timeplots::ResetPlotSurfaceCalls();
    timeplots::SetAltitudePlotHost(nullptr);
    ToolboxTest::TearDown();
    timeplots::ResetPlotState();
  }

  toolbox::ObjInfo& Attach() {
    toolbox::ObjInfo& box = Create();
    timeplots::AttachTimePlots(*toolbox::TimePlotsTab());
    core::MapTimeText = QStringLiteral("2024-03-15 21:40:00");
    timeplots::PlotSurfaceWindowCalls().SetTime = [this](double jd, int replot, int upcomast) {
      setTimes_.push_back({jd, replot, upcomast});
    };
    return box;
  }

  // Records the plots asked for; with `draw` the real plots are drawn too.
  void RecordPlots(bool draw) {
    core::Hooks().TimePlots.ShowHorizontalEphemeris = [this, draw](core::EphemerisMode mode) {
      ++plots_[static_cast<int>(mode)];
      if (draw) timeplots::ShowHorizontalEphemeris(mode);
    };
  }

  static void Send(QWidget* widget, QEvent::Type type, QPointF at) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
  }

  // The number of colours in a picture box's picture.
  static int Colours(platform::PictureBox* picture) {
    const QImage& image = picture->Picture();
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); y += 3) {
      for (int x = 0; x < image.width(); x += 3) seen.insert(image.pixel(x, y));
    }
    return static_cast<int>(seen.size());
  }

  std::vector<SetTimeCall> setTimes_;
  std::map<int, int> plots_;
};

// "Jupiter" chosen in the month page's list sets the day and year lists to
// "Jupiter" and draws each of the three plots once; with an empty date box
// the lists still agree but nothing is drawn.
TEST_F(PlotSurfacesTest, TargetListsAgreeAndDrawEachPlotOnce) {
  toolbox::ObjInfo& box = Attach();
  RecordPlots(false);
  toolbox::Controls(box).Combo1[toolbox::kMonthList]->setCurrentIndex(4);
  for (QComboBox* list : toolbox::Controls(box).Combo1) EXPECT_EQ(list->currentText(), QStringLiteral("Jupiter"));
  EXPECT_EQ(plots_, (std::map<int, int>{{2, 1}, {3, 1}, {4, 1}}));

  plots_.clear();
  core::MapTimeText.clear();
  toolbox::Controls(box).Combo1[toolbox::kDayList]->setCurrentIndex(8);
  for (QComboBox* list : toolbox::Controls(box).Combo1) EXPECT_EQ(list->currentText(), QStringLiteral("Pluto"));
  EXPECT_TRUE(plots_.empty());
}

// The three plots draw on their picture boxes though their pages are not in
// front; a surface hidden by its own flag stays blank.
TEST_F(PlotSurfacesTest, PlotsLandOnTheirPicturesAndAHiddenOneStaysBlank) {
  toolbox::ObjInfo& box = Attach();
  RecordPlots(true);
  toolbox::Controls(box).Picture5[1]->hide();
  toolbox::Controls(box).Combo1[toolbox::kYearList]->setCurrentIndex(8);
  EXPECT_GT(Colours(toolbox::Controls(box).Picture2), 3);
  EXPECT_GT(Colours(toolbox::Controls(box).Picture5[0]), 3);
  EXPECT_EQ(Colours(toolbox::Controls(box).Picture5[1]), 1);
  EXPECT_EQ(timeplots::PlotOrigins[timeplots::kPlotMonthNights], 2460369.5);  // 0h UT, 29 February 2024
  EXPECT_EQ(timeplots::PlotOrigins[timeplots::kPlotYearNights], 0);
}

// The Info tab's pages: 2, 3 and 4 draw their plots, 5 the finder chart,
// the others nothing.
TEST_F(PlotSurfacesTest, InfoPagesDrawTheirPlot) {
  toolbox::ObjInfo& box = Attach();
  RecordPlots(false);
  int finderCharts = 0;
  core::Hooks().Viewer.RenderFinderChart = [&finderCharts] { ++finderCharts; };
  const std::pair<int, std::map<int, int>> pages[] = {
      {toolbox::kMonthPage, {{3, 1}}}, {toolbox::kNotesPage, {}},     {toolbox::kDayPage, {{2, 1}}},
      {toolbox::kYearPage, {{4, 1}}},  {toolbox::kFinderPage, {}},    {toolbox::kDataPage, {}},
  };
  for (const auto& [page, expected] : pages) {
    plots_.clear();
    toolbox::Controls(box).SSTab3->setCurrentIndex(page);
    EXPECT_EQ(plots_, expected) << page;
  }
  EXPECT_EQ(finderCharts, 1);
}

// Over the day plot: left of the first sample and above 90 degrees the
// cross-hair stops at the first sample and 90, the value reads "90 º" and
// the time cursor shows the instant; a release sets the map time of the
// pointer's x (unclamped) with SetTime(L, 1, 1) and redraws the page's plot.
TEST_F(PlotSurfacesTest, DayPlotPointerAndRelease) {
  toolbox::ObjInfo& box = Attach();
  core::TimeZoneOffset = 1;
  RecordPlots(true);
  toolbox::Controls(box).SSTab3->setCurrentIndex(toolbox::kDayPage);
  const platform::DrawingSurface& scale = toolbox::Controls(box).Picture2->Surface();
  const double first = timeplots::PlotStarts[timeplots::kPlotAltitudeDay];
  ASSERT_GT(first, 0);

  Send(toolbox::Controls(box).Picture2, QEvent::MouseMove, scale.ToDevice(first - 0.3, 120));
  QFrame* vertical = toolbox::Controls(box).Line1[0];
  QFrame* horizontal = toolbox::Controls(box).Line1[1];
  EXPECT_FALSE(vertical->isHidden());
  EXPECT_FALSE(horizontal->isHidden());
  EXPECT_EQ(vertical->x(), std::lround(scale.ToDevice(first, 0).x()));
  EXPECT_EQ(horizontal->y(), std::lround(scale.ToDevice(first, 90).y()));
  EXPECT_EQ(toolbox::Controls(box).Label8[8]->text(), QStringLiteral("90 \u00BA"));
  EXPECT_TRUE(toolbox::Controls(box).Label8[0]->text().startsWith(QStringLiteral("2024 Mar 15 (Friday) ")));
  EXPECT_TRUE(toolbox::Controls(box).Label8[1]->text().startsWith(QStringLiteral("TARGET:")));

  plots_.clear();
  const double x = first - 0.3;
  Send(toolbox::Controls(box).Picture2, QEvent::MouseButtonRelease, scale.ToDevice(x, 10));
  ASSERT_EQ(setTimes_.size(), 1u);
  EXPECT_NEAR(setTimes_[0].Jd, x + timeplots::PlotOriginJD + core::TimeZoneOffset / 24.0,
              2 * std::fabs(scale.UnitsPerPixelX()));
  EXPECT_EQ(setTimes_[0].Replot, 1);
  EXPECT_EQ(setTimes_[0].Upcomast, 1);
  EXPECT_EQ(plots_, (std::map<int, int>{{2, 1}}));
}

// The day page, shown, reads out the map time under its plot before the
// pointer comes over it: the date and time, the heights of the target, the
// Sun and the Moon, and the target's height as the pointer's value (the
// celestial pole stands at the site's latitude). The month and year pages
// read out the map time's date and clock time.
TEST_F(PlotSurfacesTest, DayPlotReadsOutTheMapTimeWhenShown) {
  toolbox::ObjInfo& box = Attach();
  core::TimeZoneOffset = 1;
  core::SiteLatitude = 40;
  catalog::ActiveObject.RaText = QStringLiteral("00 00.0");
  catalog::ActiveObject.DecText = QStringLiteral("+90 00");
  astro::CurrentJulianDay = astro::JulianDay(2024, 3, 15) + (21 + 40 / 60.0 - 1) / 24;
  RecordPlots(true);
  for (int i : {0, 1, 2, 3, 8}) EXPECT_TRUE(toolbox::Controls(box).Label8[static_cast<std::size_t>(i)]->text().isEmpty());
  toolbox::Controls(box).SSTab3->setCurrentIndex(toolbox::kDayPage);
  EXPECT_EQ(toolbox::Controls(box).Label8[0]->text(), QStringLiteral("2024 Mar 15 (Friday) 21h 40.0m "));
  const QString target = toolbox::Controls(box).Label8[1]->text();
  ASSERT_TRUE(target.startsWith(QStringLiteral("TARGET:")));
  EXPECT_NEAR(target.mid(7).toDouble(), 40, 0.3);
  EXPECT_TRUE(toolbox::Controls(box).Label8[2]->text().startsWith(QStringLiteral("SUN:-")));
  EXPECT_EQ(toolbox::Controls(box).Label8[8]->text(), QStringLiteral("40 \u00BA"));
  // The cross-hair waits for the pointer.
  EXPECT_TRUE(toolbox::Controls(box).Line1[0]->isHidden());
  for (int night = 0; night < 2; ++night) {
    SCOPED_TRACE(night);
    toolbox::Controls(box).SSTab3->setCurrentIndex(toolbox::kMonthPage + night);
    EXPECT_EQ(toolbox::Controls(box).Label8[static_cast<std::size_t>(4 + night)]->text(),
              QStringLiteral("2024 Mar 15 (Friday) "));
    EXPECT_EQ(toolbox::Controls(box).Label8[static_cast<std::size_t>(6 + night)]->text(), QStringLiteral("21:40"));
  }
}

// Over the one-year monitor nothing changes while its quantity list is
// disabled; a release sets the time without redrawing the map and draws no
// Info page.
TEST_F(PlotSurfacesTest, MonitorPointerAndRelease) {
  toolbox::ObjInfo& box = Attach();
  RecordPlots(false);
  core::TimeZoneOffset = 0;
  toolbox::Controls(box).SSTab3->setCurrentIndex(toolbox::kDayPage);
  toolbox::Controls(box).Picture7->Surface().Scale(-20, 5, 100, -10);
  timeplots::PlotOrigins[timeplots::kPlotAutoScale] = 2460369.5;
  timeplots::PlotStarts[timeplots::kPlotAutoScale] = -10;
  timeplots::PlotEnds[timeplots::kPlotAutoScale] = 60;

  toolbox::Controls(box).Combo7->setEnabled(false);
  Send(toolbox::Controls(box).Picture7, QEvent::MouseMove, QPointF(30, 30));
  EXPECT_TRUE(toolbox::Controls(box).Line2[2]->isHidden());
  EXPECT_TRUE(toolbox::Controls(box).Label8[9]->text().isEmpty());
  EXPECT_TRUE(toolbox::Controls(box).Label8[10]->text().isEmpty());

  toolbox::Controls(box).Combo7->setEnabled(true);
  const QPointF pixel = toolbox::Controls(box).Picture7->Surface().ToDevice(15.5, 1.26);
  Send(toolbox::Controls(box).Picture7, QEvent::MouseMove, pixel);
  EXPECT_FALSE(toolbox::Controls(box).Line2[2]->isHidden());
  EXPECT_FALSE(toolbox::Controls(box).Line3[2]->isHidden());
  EXPECT_EQ(toolbox::Controls(box).Line3[2]->width(), toolbox::Controls(box).Picture7->width());
  EXPECT_EQ(toolbox::Controls(box).Label8[10]->text(), QStringLiteral("2024 Mar 15 (Friday) "));

  plots_.clear();
  Send(toolbox::Controls(box).Picture7, QEvent::MouseButtonRelease, pixel);
  ASSERT_EQ(setTimes_.size(), 1u);
  EXPECT_EQ(setTimes_[0].Replot, 0);
  EXPECT_EQ(setTimes_[0].Upcomast, 1);
  EXPECT_TRUE(plots_.empty());
}

// Over the map's altitude strip: the label reads the date and time under
// the pointer and the pointer's height on the strip's scale, sits 5 units
// below a high pointer and is kept inside the strip's left edge; a release
// sets the time with SetTime(L, 1, 0).
TEST_F(PlotSurfacesTest, MapStripPointerAndRelease) {
  Attach();
  // One short line each for the constellation boundaries and the Milky Way.
  const QByteArray line = charttest::BuildPointFile({{3.0f, 20.0f}, {3.5f, 20.0f}});
  toolboxtest::Touch(root_ + QStringLiteral("CMBound.dat"), line);
  toolboxtest::Touch(root_ + QStringLiteral("MWAY.dat"), line);
  chart::ResetSkyOutlineData();
  mapwin::MapWindow window;
  window.resize(800, 600);
  window.PlaceAltitudeStrip();
  timeplots::AttachMapStrip(window);
  platform::DrawingSurface& strip = window.Picture2->Surface();
  strip.Scale(10, 90, 2.5, -90);
  timeplots::AltitudeStripOriginJD = 2460369.5;  // 0h UT, 29 February 2024
  core::TimeZoneOffset = 0;
  core::SiteLatitude = 60;
  core::TargetRA = 0;
  core::TargetDec = 90;

  Send(window.Picture2, QEvent::MouseMove, strip.ToDevice(10.05, 60));
  QLabel* label = window.Label9;
  EXPECT_FALSE(label->isHidden());
  // The instant under the pointer and the pointer's height on the strip.
  const QString caption = QStringLiteral(" 2024 Mar 10 (Sunday) 1 h 12.0m  ");
  EXPECT_EQ(label->text(), caption + QStringLiteral("60.0\u00BA  "));
  const QPoint corner = window.Picture2->geometry().topLeft();
  EXPECT_EQ(label->x(), corner.x() + std::lround(strip.ToDevice(10, 0).x()));
  EXPECT_EQ(label->y(), corner.y() + std::lround(strip.ToDevice(10, 55).y()));
  // Lower on the strip at the same instant, the height follows the pointer.
  Send(window.Picture2, QEvent::MouseMove, strip.ToDevice(10.05, 20));
  EXPECT_EQ(label->text(), caption + QStringLiteral("20.0\u00BA  "));

  Send(window.Picture2, QEvent::MouseButtonRelease, strip.ToDevice(10.5, 30));
  ASSERT_EQ(setTimes_.size(), 1u);
  EXPECT_NEAR(setTimes_[0].Jd, 2460369.5 + 10.5, 1e-6);
  EXPECT_EQ(setTimes_[0].Replot, 1);
  EXPECT_EQ(setTimes_[0].Upcomast, 0);
}

}  // namespace
