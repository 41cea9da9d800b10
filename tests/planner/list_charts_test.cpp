// The observing list's whole-sky plots and maps: the plot frame, the four
// transforms, the stars, figures, marks and labels through a recording
// surface, a few pixels of a painted plot, the maps drawn by the renderer,
// and the window's tabs.
#include "planner_fixture.h"

#include "astro/chart_projection.h"
#include "astro/series_fixture.h"
#include "chart/sky_outline_data.h"
#include "platform/cached_file.h"
#include "astro/sky_time.h"
#include "chart/plotted_objects.h"
#include "core/control_names.h"
#include "core/observer_site.h"
#include "platform/painter_surface.h"
#include "platform/picture_box.h"
#include "platform/recording_surface.h"
#include "platform/widget_colours.h"
#include "planner/list_charts.h"
#include "toolbox/toolbox_tables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTabBar>
#include <QTest>

#include <cmath>

namespace plannertest {
namespace {

using platform::PackColour;
using platform::PrimitiveKind;
using platform::RecordingSurface;
using platform::SurfacePrimitive;

// A surface of 720 x 360 pixels: half a plot unit to a pixel on both axes.
constexpr int kWidth = 720;
constexpr int kHeight = 360;
constexpr double kPixel = 180.0 / kHeight;

const platform::Colour kBackground = PackColour(0, 0, 40);
const platform::Colour kStarFill = PackColour(250, 250, 200);
const platform::Colour kGrid = PackColour(0, 90, 0);
const platform::Colour kFigure = PackColour(100, 0, 100);
const platform::Colour kStarOutline = PackColour(80, 80, 80);
const platform::Colour kHalo = PackColour(75, 75, 75);

// A line of the list at a place, in the standard layout (name 1-17, right
// ascension from 18, declination from 26, type from 37).
QString Line(const QString& name, const QString& ra, const QString& dec, const QString& type = "GALXY") {
  return name.leftJustified(17, QLatin1Char(' ')) + ra + QLatin1Char(' ') + dec + QStringLiteral(" AND ") + type +
         QStringLiteral(" note");
}

class ListChartsTest : public PlannerTest {
 protected:
  void SetUp() override {
    PlannerTest::SetUp();
    core::ScreenColours[15] = kBackground;
    core::ScreenColours[17] = kStarFill;
    core::ScreenColours[19] = kGrid;
    core::ScreenColours[24] = kFigure;
    core::CurrentChartState.StarSizeOffset = 0.5f;
    core::CurrentChartState.MagnitudeContrast = 5;
    core::CurrentChartState.RedrawEnabled = -1;
    core::StartingUp = 0;
    toolbox::FigureSegments.clear();
    toolbox::BrightStars.clear();
    core::SiteLatitude = 40;
    core::SiteLongitude = 0;
    astro::GreenwichSiderealTime = 6;
    astro::CurrentJulianDay = 0;
  }
  void TearDown() override {
    toolbox::ResetToolboxTables();
    astro::ResetSkyTime();
    PlannerTest::TearDown();
  }

  static planner::ListChartInput Input(const QStringList& lines, std::vector<bool> selected = {}) {
    planner::ListChartInput input;
    input.Lines = lines;
    input.Selected = std::move(selected);
    return input;
  }
  static std::vector<SurfacePrimitive> Circles(const RecordingSurface& s, double radius) {
    std::vector<SurfacePrimitive> found;
    for (const SurfacePrimitive& p : s.OfKind(PrimitiveKind::Circle)) {
      if (std::fabs(p.Radius - radius) < 1e-9) found.push_back(p);
    }
    return found;
  }
  // The labels of the list's objects: every text of a plot, which carries
  // no axis labels.
  static std::vector<SurfacePrimitive> Labels(const RecordingSurface& s) { return s.OfKind(PrimitiveKind::Text); }
  static QStringList LabelTexts(const RecordingSurface& s) {
    QStringList texts;
    for (const SurfacePrimitive& p : Labels(s)) texts << p.Text;
    return texts;
  }
  static std::vector<SurfacePrimitive> LinesIn(const RecordingSurface& s, platform::Colour colour) {
    std::vector<SurfacePrimitive> found;
    for (const SurfacePrimitive& p : s.OfKind(PrimitiveKind::Line)) {
      if (p.Ink == colour) found.push_back(p);
    }
    return found;
  }
  // The plot place of one list line.
  static QPointF PlotPlace(int tab, const QString& line) {
    RecordingSurface s(kWidth, kHeight);
    planner::DrawListPlot(s, tab, Input({line}));
    const std::vector<SurfacePrimitive> marks = Circles(s, planner::kPlotMarkRadius);
    if (marks.size() != 1) {
      ADD_FAILURE() << "marks: " << marks.size();
      return {};
    }
    return {marks[0].X1, marks[0].Y1};
  }
};

TEST_F(ListChartsTest, AnEmptyListShowsTheFrameGridFiguresAndStarsOnEveryPlot) {
  toolbox::FigureSegments = {{1, 10, 2, 20}};
  toolbox::BrightStars = {{3, 5, 1.0f}};
  for (int tab = 1; tab <= 4; ++tab) {
    SCOPED_TRACE(tab);
    RecordingSurface s(kWidth, kHeight);
    planner::DrawListPlot(s, tab, Input({}));
    EXPECT_DOUBLE_EQ(s.ScaleLeft(), -180);
    EXPECT_DOUBLE_EQ(s.ScaleTop(), 90);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 360);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), -180);
    ASSERT_EQ(s.Count(PrimitiveKind::FilledBox), 1);
    const SurfacePrimitive box = s.OfKind(PrimitiveKind::FilledBox)[0];
    EXPECT_EQ(box.Ink, kBackground);
    EXPECT_EQ(QRectF(QPointF(box.X1, box.Y1), QPointF(box.X2, box.Y2)).normalized(), QRectF(-180, -90, 360, 180));
    const std::vector<SurfacePrimitive> grid = LinesIn(s, kGrid);
    ASSERT_EQ(grid.size(), 12u);
    const std::vector<double> xs = {-180, -90, 0, 90, 180};
    for (std::size_t i = 0; i < xs.size(); ++i) {
      EXPECT_EQ(QLineF(grid[i].X1, grid[i].Y1, grid[i].X2, grid[i].Y2), QLineF(xs[i], -90, xs[i], 90));
    }
    for (int j = 0; j < 7; ++j) {
      const double y = -90 + 30 * j;
      const SurfacePrimitive& g = grid[5 + static_cast<std::size_t>(j)];
      EXPECT_EQ(QLineF(g.X1, g.Y1, g.X2, g.Y2), QLineF(-180, y, 180, y));
    }
    EXPECT_EQ(LinesIn(s, kFigure).size(), 1u);
    EXPECT_EQ(s.Count(PrimitiveKind::Circle), 1);  // the star, no marks
    // No labels, and no axis labels either.
    EXPECT_EQ(s.Count(PrimitiveKind::Text), 0);
    EXPECT_EQ(s.State().FillStyle, platform::kFillTransparent);
  }
}

// The horizon of the horizontal plot is the grid line y = 0: no plot draws a
// line of its own besides the grid and the figures.
TEST_F(ListChartsTest, NoPlotDrawsAHorizonOfItsOwn) {
  for (int tab = 1; tab <= 4; ++tab) {
    SCOPED_TRACE(tab);
    RecordingSurface s(kWidth, kHeight);
    planner::DrawListPlot(s, tab, Input({}));
    for (const SurfacePrimitive& line : s.OfKind(PrimitiveKind::Line)) {
      EXPECT_TRUE(line.Ink == kGrid || line.Ink == kFigure)
          << QLineF(line.X1, line.Y1, line.X2, line.Y2).p1().y() << " width " << line.State.DrawWidth;
    }
    EXPECT_EQ(LinesIn(s, kGrid).size(), 12u);
  }
}

TEST_F(ListChartsTest, TheFourTransformsPlaceKnownPoints) {
  // References: the J2000 places of the galactic centre, of l = 90, b = 0 and
  // of ecliptic longitude 90 (PyEphem), and spherical astronomy for the
  // horizontal cases (latitude 40, sidereal time 6 h).
  struct Case {
    const char* Label;
    int Tab;
    double Ra;
    double Dec;
    double X;
    double Y;
  };
  const Case cases[] = {
      {"0 h at the right edge", 1, 0, 10, 180, 10},
      {"6 h", 1, 6, -20, 90, -20},
      {"12 h in the middle", 1, 12, 0, 0, 0},
      {"18 h", 1, 18, 45, -90, 45},
      {"galactic centre", 2, 17.760333, -28.936174, 0, 0},
      {"galactic l 90", 2, 21.200292, 48.329642, -90, 0},
      {"meridian south of the zenith", 3, 6, 10, 0, 60},
      {"due west on the horizon", 3, 0, 0, 90, 0},
      {"due east on the horizon", 3, 12, 0, -90, 0},
      {"north, under the horizon", 3, 18, -10, 180, -60},
      {"ecliptic longitude 90", 4, 6, 23.439291, -90, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    const planner::PlotTransform transform(c.Tab);
    const QPointF p = transform.Place(static_cast<float>(c.Ra), static_cast<float>(c.Dec));
    EXPECT_NEAR(std::remainder(p.x() - c.X, 360.0), 0, 0.01);
    EXPECT_NEAR(p.y(), c.Y, 0.01);
  }
}

TEST_F(ListChartsTest, TheHorizontalPlotUsesPlacesOfDate) {
  // J2000 6 h, +10 is 6.0229915 h, +9.999581 at 2025 January 1.0 (PyEphem):
  // with the sidereal time set to that right ascension it culminates.
  astro::CurrentJulianDay = 2460676.5;
  astro::GreenwichSiderealTime = 6.0229915;
  const QPointF p = planner::PlotTransform(planner::kHorizontalPlotTab).Place(6, 10);
  EXPECT_NEAR(p.x(), 0, 0.01);
  EXPECT_NEAR(p.y(), 90 - 40 + 9.999581, 0.01);
  // Without the precession it would lie a third of a degree of hour angle off.
  astro::CurrentJulianDay = 0;
  EXPECT_GT(std::fabs(planner::PlotTransform(planner::kHorizontalPlotTab).Place(6, 10).x()), 0.3);
}

TEST_F(ListChartsTest, MarksFollowTheTransformsAndTheSiteStays) {
  const QString line = Line("M 31", "00 42.7", "+41 16");
  const QPointF equatorial = PlotPlace(1, line);
  EXPECT_NEAR(equatorial.x(), 180 - 15 * (42.7 / 60), 1e-4);
  EXPECT_NEAR(equatorial.y(), 41 + 16 / 60.0, 1e-4);
  for (int tab : {planner::kGalacticPlotTab, planner::kEclipticPlotTab}) {
    PlotPlace(tab, line);
    EXPECT_FLOAT_EQ(core::SiteLatitude, 40);
    EXPECT_FLOAT_EQ(core::SiteLongitude, 0);
  }
  // The latitude in force when the plot is made is the one used.
  core::SiteLatitude = 60;
  const QPointF high = PlotPlace(planner::kHorizontalPlotTab, Line("X", "06 00.0", "+10 00"));
  EXPECT_NEAR(high.y(), 40, 0.01);
}

TEST_F(ListChartsTest, StarsBrighterThanTheLimitWithTheSizeTerm) {
  // Contrast 5 and offset 0.5: r = d (1 + max(0.5, 4.25 - m)).
  toolbox::BrightStars = {{1, 0, 4.75f}, {2, 0, 4.74f}, {3, 0, 4.0f}, {4, 0, 3.75f}, {5, 0, 2.25f}};
  RecordingSurface s(kWidth, kHeight);
  planner::DrawListPlot(s, 1, Input({}));
  const std::vector<SurfacePrimitive> stars = s.OfKind(PrimitiveKind::Circle);
  ASSERT_EQ(stars.size(), 4u);
  const double expected[] = {1.5, 1.5, 1.5, 3.0};
  for (std::size_t i = 0; i < stars.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(stars[i].Radius, kPixel * expected[i], 1e-6);
    EXPECT_EQ(stars[i].Ink, kStarOutline);
    EXPECT_EQ(stars[i].State.FillStyle, platform::kFillSolid);
    EXPECT_EQ(stars[i].State.FillColor, kStarFill);
  }
  EXPECT_DOUBLE_EQ(stars[0].X1, 180 - 15 * 2);
}

TEST_F(ListChartsTest, FigureSegmentsAcrossTheSeamAreTwoLines) {
  // Equatorial x = 180 - 15 ra: the first segment is 99.9 units wide, the
  // second a little over 100.
  const float ra1 = 15;                                  // x = -45
  const float narrow = static_cast<float>(125.1 / 15);    // x = 54.9
  const float wide = static_cast<float>(124.99 / 15);     // x = 55.01
  toolbox::FigureSegments = {{narrow, 1, ra1, 2}, {ra1, 3, wide, 4}};
  RecordingSurface s(kWidth, kHeight);
  planner::DrawListPlot(s, 1, Input({}));
  const std::vector<SurfacePrimitive> lines = LinesIn(s, kFigure);
  ASSERT_EQ(lines.size(), 3u);
  // Ends ordered by x.
  EXPECT_NEAR(lines[0].X1, -45, 1e-4);
  EXPECT_DOUBLE_EQ(lines[0].Y1, 2);
  EXPECT_NEAR(lines[0].X2, 54.9, 1e-4);
  EXPECT_NEAR(lines[1].X1, -45, 1e-4);
  EXPECT_NEAR(lines[1].X2, 55.01 - 360, 1e-4);
  EXPECT_NEAR(lines[2].X1, -45 + 360, 1e-4);
  EXPECT_NEAR(lines[2].X2, 55.01, 1e-4);
}

TEST_F(ListChartsTest, MarkSizesAndLabelsByTheLengthOfTheList) {
  struct Case {
    int Lines;
    double Radius;
    bool Labelled;
  };
  const QString line = Line("M 31", "00 42.7", "+41 16");
  for (const Case c : {Case{249, 0.75, true}, Case{250, 0.75, false}, Case{3000, 0.75, false},
                       Case{3001, 0.35, false}}) {
    SCOPED_TRACE(c.Lines);
    RecordingSurface s(kWidth, kHeight);
    QStringList lines;
    for (int i = 0; i < c.Lines; ++i) lines << line;
    planner::DrawListPlot(s, 1, Input(lines));
    EXPECT_EQ(Circles(s, c.Radius).size(), static_cast<std::size_t>(c.Lines));
    EXPECT_EQ(Labels(s).size(), static_cast<std::size_t>(c.Labelled ? c.Lines : 0));
  }
}

TEST_F(ListChartsTest, LinesAreReadFromTheirDeclinationAnchor) {
  const QString dashedName = QStringLiteral("ABCDEFGHIJK -L   06 32.3 +05 03 MON BRTNB nebula");
  const QStringList lines = {QString(), QStringLiteral("Bring the red torch"), dashedName,
                             Line("M 42", "05 35.4", "-05 27", "BRTNB")};
  RecordingSurface s(kWidth, kHeight);
  planner::DrawListPlot(s, 1, Input(lines));
  const std::vector<SurfacePrimitive> marks = Circles(s, planner::kPlotMarkRadius);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_NEAR(marks[0].X1, 180 - 15 * (6 + 32.3 / 60), 1e-4);
  EXPECT_NEAR(marks[0].Y1, 5 + 3 / 60.0, 1e-4);
  EXPECT_NEAR(marks[1].Y1, -(5 + 27 / 60.0), 1e-4);
  // Labels: the first 16 characters without blanks, in the type's colour.
  EXPECT_EQ(LabelTexts(s), (QStringList{QStringLiteral("ABCDEFGHIJK-L"), QStringLiteral("M42")}));
  const std::optional<planner::ListChartLine> read = planner::ReadListChartLine(dashedName, core::ScreenColours);
  ASSERT_TRUE(read);
  EXPECT_EQ(marks[0].Ink, read->Colour);
  EXPECT_EQ(Labels(s)[0].Ink, read->Colour);
  EXPECT_FALSE(planner::ReadListChartLine(QString(), core::ScreenColours));
}

TEST_F(ListChartsTest, ASelectedLineGetsTheHaloAndALargerLowerLabel) {
  const QString a = Line("M 31", "00 42.7", "+41 16");
  const QString b = Line("M 33", "00 42.7", "+41 16");
  RecordingSurface s(kWidth, kHeight);
  planner::DrawListPlot(s, 1, Input({a, b, a}, {false, true, false}));
  const std::vector<SurfacePrimitive> halos = Circles(s, planner::kHaloRadius);
  ASSERT_EQ(halos.size(), 1u);
  EXPECT_EQ(halos[0].Ink, kHalo);
  EXPECT_EQ(halos[0].State.FillColor, kHalo);
  EXPECT_EQ(halos[0].State.FillStyle, platform::kFillSolid);
  EXPECT_EQ(halos[0].State.DrawMode, platform::kDrawModeMergePen);
  const std::vector<SurfacePrimitive> texts = Labels(s);
  ASSERT_EQ(texts.size(), 3u);
  // Plain labels: 7 points, centred, their top a quarter of their height
  // below the point (7 pt = 9.333 px; height 11.2 px = 5.6 units).
  const double y = 41 + 16 / 60.0;
  const double x = 180 - 15 * (42.7 / 60);
  EXPECT_EQ(texts[0].State.Font, (platform::SurfaceFont{QStringLiteral("Arial"), 7, false, false}));
  EXPECT_NEAR(texts[0].Y1, y - 5.6 / 4, 1e-6);
  EXPECT_NEAR(texts[0].X1, x - 3 * 0.6 * (7 * 96.0 / 72) * kPixel / 2, 1e-6);
  EXPECT_EQ(texts[1].State.Font, (platform::SurfaceFont{QStringLiteral("Arial"), 9, true, false}));
  EXPECT_EQ(texts[1].State.DrawMode, platform::kDrawModeCopyPen);
  EXPECT_NEAR(texts[1].Y1, y - 6 - 1.2 * (9 * 96.0 / 72) * kPixel / 4, 1e-6);
  EXPECT_EQ(texts[2].State.Font, texts[0].State.Font);
}

TEST_F(ListChartsTest, APaintedPlotShowsBackgroundGridAndTheMergedHalo) {
  platform::PainterSurface s(kWidth, kHeight);
  const QString line = Line("M 31", "12 00.0", "+00 00", "     ");
  planner::DrawListPlot(s, 1, Input({line}, {true}));
  s.Flush();
  const QImage& image = s.Image();
  auto pixel = [&image](double x, double y) {
    return image.pixelColor(static_cast<int>((x + 180) / kPixel), static_cast<int>((90 - y) / kPixel)).rgb() &
           0xFFFFFF;
  };
  const QColor background = platform::WidgetColour(kBackground);
  EXPECT_EQ(pixel(-120, 45), background.rgb() & 0xFFFFFF);
  EXPECT_EQ(pixel(-120, 30), platform::WidgetColour(kGrid).rgb() & 0xFFFFFF);
  // The halo merges (OR) its grey with the background under it.
  const QColor merged(background.red() | 75, background.green() | 75, background.blue() | 75);
  EXPECT_EQ(pixel(5, 4), merged.rgb() & 0xFFFFFF);
}

TEST_F(ListChartsTest, TabsOutsideThePlotsAndMapsDrawNothing) {
  for (int tab : {0, 13, 14, -1}) {
    RecordingSurface s(kWidth, kHeight);
    planner::DrawListTab(s, tab, Input({Line("M 31", "00 42.7", "+41 16")}));
    EXPECT_TRUE(s.Primitives().empty()) << tab;
  }
}

TEST_F(ListChartsTest, EveryTabLeavesItsTip) {
  const QString enlarge = QStringLiteral("Click on the map to enlarge any area");
  const QString move = QStringLiteral("Click on the map to move the plotted area to a new region");
  const QString photo = QStringLiteral("Click on the photo to return to the master list");
  const QStringList expected = {QString(), enlarge, QString(), QString(), QString(), move, move,
                                move,      move,    move,      move,      move,      move, photo};
  for (int tab = 0; tab < expected.size(); ++tab) EXPECT_EQ(planner::ListChartTip(tab), expected[tab]) << tab;
}

TEST_F(ListChartsTest, MapsByTabWithTheirMarksAndLabels) {
  struct Case {
    int Tab;
    float Field;
    float Limit;
    int16_t Dso;
    double Radius;
    bool Labels;
  };
  const Case cases[] = {{5, 99, 6, 0, 0.275, true},     {6, 45, 7.5f, 0, 0.125, true}, {7, 15, 9, 1, 0, false},
                        {8, 7, 10, 1, 0, false},        {9, 4, 11, 1, 0, false},       {10, 2, 12.5f, 1, 0, false},
                        {11, 1, 14.5f, 1, 0, false},    {12, 0.5f, 0, 1, 0, false}};
  core::ChartState& state = core::CurrentChartState;
  state.CentreRA = 3;
  state.CentreDec = -20;
  state.FieldOfView = 30;
  state.StarLimit = 8;
  state.DsoDisplay = 1;
  const core::ChartState before = state;
  const QString m31 = Line("M 31", "00 42.7", "+41 16");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Tab);
    const planner::ListMapSettings settings = planner::ListMapSettingsOf(c.Tab);
    EXPECT_FLOAT_EQ(settings.Field, c.Field);
    EXPECT_FLOAT_EQ(settings.StarLimit, c.Limit);
    EXPECT_EQ(settings.DsoDisplay, c.Dso);
    EXPECT_NEAR(settings.MarkRadius, c.Radius, 1e-12);
    EXPECT_EQ(settings.Labels, c.Labels);
    for (int count : {249, 250}) {
      RecordingSurface s(kWidth, kHeight);
      planner::ListChartInput input = Input(QStringList(count, m31));
      input.CentreRa = 42.7f / 60;
      input.CentreDec = 41;
      planner::DrawListTab(s, c.Tab, input);
      // The map's own state, kept for the clicks and the bookkeeping.
      EXPECT_FLOAT_EQ(core::ListViewChartState.FieldOfView, c.Field);
      EXPECT_FLOAT_EQ(core::ListViewChartState.CentreRA, input.CentreRa);
      EXPECT_EQ(core::ListViewChartState.DsoDisplay, c.Dso);
      EXPECT_FLOAT_EQ(core::LastDrawnChartState.FieldOfView, c.Field);
      // The live state is as it was.
      EXPECT_FLOAT_EQ(state.CentreRA, before.CentreRA);
      EXPECT_FLOAT_EQ(state.CentreDec, before.CentreDec);
      EXPECT_FLOAT_EQ(state.FieldOfView, before.FieldOfView);
      EXPECT_FLOAT_EQ(state.StarLimit, before.StarLimit);
      EXPECT_EQ(state.DsoDisplay, before.DsoDisplay);
      const std::size_t marks = c.Radius > 0 ? static_cast<std::size_t>(count) : 0u;
      const std::vector<SurfacePrimitive> circles = Circles(s, c.Radius);
      if (c.Radius > 0) {
        ASSERT_EQ(circles.size(), marks);
        // The mark lies where the map's projection puts the object.
        core::ChartState saved = state;
        state = core::ListViewChartState;
        float dec = 41 + 16 / 60.0f;
        float x = 0;
        float y = 0;
        astro::EquatorialToMainChart(42.7f / 60, dec, x, y);
        state = saved;
        EXPECT_NEAR(circles[0].X1, x, 1e-4);
        EXPECT_NEAR(circles[0].Y1, y, 1e-4);
      }
      const int labels = static_cast<int>(s.PrintedTexts().count(QStringLiteral("M31")));
      EXPECT_EQ(labels, c.Labels && count < 250 ? count : 0) << count;
    }
  }
}

TEST_F(ListChartsTest, TheWidestMapShowsOnlyACrossAtItsCentre) {
  RecordingSurface s(kWidth, kHeight);
  planner::ListChartInput input = Input({});
  input.CentreRa = 5.5f;
  input.CentreDec = 0;
  planner::DrawListTab(s, 5, input);
  // The map is 99 degrees high around (180, 0) of the chart plane.
  EXPECT_NEAR(std::fabs(s.ScaleHeight()), 99, 1.0);
  EXPECT_NEAR(s.ScaleTop() + s.ScaleHeight() / 2, 0, 1.0);
  EXPECT_NEAR(s.ScaleLeft() + s.ScaleWidth() / 2, 180, 1.0);
  // No deep-sky object is listed as plotted.
  EXPECT_EQ(chart::PlottedCount, 0);
}

// The window: its picture shows each tab, a click on a map recentres it,
// and a map after the photo keeps nothing of the photo.
class ListChartWindowTest : public ListChartsTest {
 protected:
  planner::ProgObs& Shown(const QStringList& lines) {
    Create();
    List().Append(lines);
    core::Hooks().Planner.ShowObservingList();
    return *planner::ProgObs::Existing();
  }
};

TEST_F(ListChartWindowTest, TheHookDrawsTheWindowsTabAndTheSiteIsReadFirst) {
  planner::ProgObs& w = Shown({kM31Line, kM42Line});
  core::SiteBoxes.Text13 = {QStringLiteral("55"), QStringLiteral("30"), QStringLiteral("0"),
                            QStringLiteral("10"), QStringLiteral("0"),  QStringLiteral("0")};
  w.SetTab(planner::kHorizontalPlotTab);
  // The site typed in the toolbox counts at once, and its texts stay in the
  // chart state after the plot puts the state back.
  EXPECT_FLOAT_EQ(core::SiteLatitude, 55.5f);
  EXPECT_FLOAT_EQ(core::SiteLongitude, 10);
  EXPECT_TRUE(core::CurrentChartState.LatitudeText.startsWith(QStringLiteral("+55030"))) <<
      core::CurrentChartState.LatitudeText.toStdString();
  // The picture holds the plot: background inside a cell of the grid.
  const QImage picture = w.Picture1->Picture();
  EXPECT_EQ(picture.pixelColor(picture.width() / 8, picture.height() / 4).rgb() & 0xFFFFFF,
            platform::WidgetColour(kBackground).rgb() & 0xFFFFFF);
  // The window draws its picture for a tab.
  ASSERT_EQ(planner::ProgObs::Existing(), &w);
  w.DrawListChart(planner::kEquatorialPlotTab);
  EXPECT_EQ(w.Picture1->toolTip(), QStringLiteral("Click on the map to enlarge any area"));
  w.close();
}

// A map opens on the window's centre, 0 h, 0 degrees until a centre is
// chosen, whatever line is selected; a centre chosen on the equatorial plot
// at 0 h, 0 degrees stays.
TEST_F(ListChartWindowTest, AMapOpensOnTheWindowsCentre) {
  struct Case {
    const char* Label;
    int Selected;          // -1: none
    bool ChosenOnThePlot;  // the centre clicked on the equatorial plot
  };
  const Case cases[] = {{"nothing selected", -1, false}, {"a line selected", 1, false},
                        {"0 h, 0 degrees chosen", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    planner::ProgObs& w = Shown({kM31Line, kM42Line});
    w.List1->clearSelection();
    if (c.Selected >= 0) w.List1->item(c.Selected)->setSelected(true);
    if (c.ChosenOnThePlot) {
      w.SetTab(planner::kEquatorialPlotTab);
      w.PictureMouseUp(180, 0);
      EXPECT_EQ(w.CurrentTab(), planner::kFirstMapTab);
    } else {
      w.SetTab(planner::kFirstMapTab + 2);
    }
    // The chart moves a centre of exactly 0 off the singular point by a
    // hair.
    EXPECT_NEAR(core::ListViewChartState.CentreRA, 0, 0.02);
    EXPECT_NEAR(core::ListViewChartState.CentreDec, 0, 0.02);
    EXPECT_FLOAT_EQ(w.ListCentreRA, 0);
    EXPECT_FLOAT_EQ(w.ListCentreDec, 0);
    w.close();
    delete planner::ProgObs::Existing();
    List().Clear();
  }
}

TEST_F(ListChartWindowTest, AClickOnAMapRecentresItAtTheSameField) {
  planner::ProgObs& w = Shown({kM31Line});
  w.ListCentreRA = 2;
  w.ListCentreDec = 30;
  const core::ChartState before = core::CurrentChartState;
  w.SetTab(6);
  EXPECT_FLOAT_EQ(core::ListViewChartState.FieldOfView, 45);
  float ra = 0;
  float dec = 0;
  astro::ChartToEquatorial(175, 5, ra, dec, core::ListViewChartState);
  w.PictureMouseUp(175, 5);
  EXPECT_FLOAT_EQ(w.ListCentreRA, ra);
  EXPECT_FLOAT_EQ(w.ListCentreDec, dec);
  EXPECT_GT(dec, 30);
  EXPECT_EQ(w.CurrentTab(), 6);
  EXPECT_FLOAT_EQ(core::ListViewChartState.FieldOfView, 45);
  EXPECT_FLOAT_EQ(core::ListViewChartState.CentreRA, ra);
  EXPECT_FLOAT_EQ(core::ListViewChartState.CentreDec, dec);
  EXPECT_FLOAT_EQ(core::CurrentChartState.CentreRA, before.CentreRA);
  EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, before.FieldOfView);
  // Closing the window redraws the main map, whose drawing takes over the
  // bookkeeping again.
  w.close();
  EXPECT_EQ(redraws_, 1);
}

TEST_F(ListChartWindowTest, AMapAfterThePhotoKeepsNothingOfIt) {
  core::CurrentChartState.ImageFolders[core::kPictureDatabase] = root_ + QStringLiteral("IMAGEDB/");
  ASSERT_TRUE(QDir().mkpath(root_ + QStringLiteral("IMAGEDB/GALXY")));
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(root_ + QStringLiteral("IMAGEDB/GALXY/NGC224.jpg"), "PNG"));
  planner::ProgObs& w = Shown({kM31Line});
  QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, Qt::NoModifier,
                    w.List1->visualItemRect(w.List1->item(0)).center());
  w.SetTab(planner::kPhotoTab);
  ASSERT_EQ(w.Picture1->Picture().pixelColor(100, 100), QColor(Qt::red));
  w.SetTab(planner::kFirstMapTab);
  const QImage map = w.Picture1->Picture();
  // Places of the photo away from the centre's red cross.
  for (const QPoint p : {QPoint(10, 10), QPoint(50, 250), QPoint(380, 20), QPoint(200, 100)}) {
    EXPECT_NE(map.pixelColor(p), QColor(Qt::red)) << p.x() << " " << p.y();
  }
  EXPECT_EQ(w.Picture1->size(), map.size());
  w.close();
}


// The real data folder: the four plots and the 15 degree map of a list of
// twenty objects, painted at the window's picture size and written to
// list-charts/ beside the test program for a person to look at.
class ListChartsOnPipelineData : public ListChartsTest {
 protected:
  void SetUp() override {
    ListChartsTest::SetUp();
    if (IsSkipped()) return;
    data_ = seriestest::PipelineDataRoot();
    if (!QFileInfo::exists(data_ + QStringLiteral("CONSTEL.DAT"))) {
      GTEST_SKIP() << "no data folder in " << data_.toStdString();
    }
    core::ScreenColours = core::BuiltInColours();
    chart::ResetSkyOutlineData();
    platform::ClearFileCache();
    core::CurrentChartState.RootFolder = data_;
    core::CurrentChartState.ConstelFolder = data_;
    core::CurrentChartState.StarLimit = 0;
    ASSERT_TRUE(toolbox::LoadConstelTables(data_));
    // The toolbox's "DSO" box, ticked as a new toolbox has it.
    core::ToolboxControls().StoreValue(core::kDsoCheck, 1);
    // 40.4 N, 3.7 W on 2025 January 12 at 22:00 UT: Orion high in the south.
    core::SiteLatitude = 40.4f;
    core::SiteLongitude = 3.7f;
    astro::CurrentJulianDay = 2460688.4166667;
    astro::GreenwichSiderealTime = 5.5097;
  }
  void TearDown() override {
    chart::ResetSkyOutlineData();
    platform::ClearFileCache();
    ListChartsTest::TearDown();
  }
  QString data_;
};

TEST_F(ListChartsOnPipelineData, FourPlotsAndTheFifteenDegreeMapOfTwentyObjects) {
  const QStringList lines = {
      Line("M 1", "05 34.5", "+22 01", "BRTNB"),  Line("M 13", "16 41.7", "+36 28", "GLOCL"),
      Line("M 27", "19 59.6", "+22 43", "PLNNB"), Line("M 31", "00 42.7", "+41 16", "GALXY"),
      Line("M 33", "01 33.9", "+30 39", "GALXY"), Line("M 35", "06 08.9", "+24 20", "OPNCL"),
      Line("M 42", "05 35.4", "-05 27", "BRTNB"), Line("M 44", "08 40.1", "+19 59", "OPNCL"),
      Line("M 45", "03 47.0", "+24 07", "OPNCL"), Line("M 51", "13 29.9", "+47 12", "GALXY"),
      Line("M 57", "18 53.6", "+33 02", "PLNNB"), Line("M 81", "09 55.6", "+69 04", "GALXY"),
      Line("M 83", "13 37.0", "-29 52", "GALXY"), Line("M 104", "12 40.0", "-11 37", "GALXY"),
      Line("NGC 253", "00 47.6", "-25 17", "GALXY"), Line("NGC 869", "02 19.0", "+57 09", "OPNCL"),
      Line("NGC 2070", "05 38.7", "-69 06", "BRTNB"), Line("NGC 5139", "13 26.8", "-47 29", "GLOCL"),
      Line("NGC 7000", "20 58.8", "+44 20", "BRTNB"), Line("IC 434", "05 41.0", "-02 24", "BRTNB")};
  planner::ListChartInput input = Input(lines, std::vector<bool>(20, false));
  input.Selected[6] = true;  // M 42
  input.CentreRa = 5.59f;
  input.CentreDec = -5.45f;
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/list-charts");
  QDir().mkpath(folder);
  const char* names[] = {"", "equatorial", "galactic", "horizontal", "ecliptic"};
  for (int tab = 1; tab <= 4; ++tab) {
    SCOPED_TRACE(names[tab]);
    platform::PainterSurface image(664, 460);
    planner::DrawListTab(image, tab, input);
    image.Flush();
    EXPECT_TRUE(image.Image().save(folder + u'/' + QLatin1String(names[tab]) + QStringLiteral(".png")));
    RecordingSurface s(664, 460);
    planner::DrawListTab(s, tab, input);
    // Every line has its mark and its label; the bright stars are drawn.
    EXPECT_EQ(Circles(s, planner::kPlotMarkRadius).size(), 20u);
    EXPECT_EQ(LabelTexts(s).size(), 20);
    EXPECT_GT(s.Count(PrimitiveKind::Circle), 1000);
  }
  platform::PainterSurface image(664, 460);
  planner::DrawListTab(image, 7, input);
  image.Flush();
  EXPECT_TRUE(image.Image().save(folder + QStringLiteral("/map15.png")));
  // The deep-sky objects of the field around M 42 are on the map.
  EXPECT_GT(chart::PlottedCount, 0);
  EXPECT_FLOAT_EQ(core::ListViewChartState.FieldOfView, 15);
  // Their shapes are filled in the quarter colour, as on the main map: the
  // rings that fill the turned ellipses (3 pixels wide, merged) keep each of
  // red, green and blue below 64.
  RecordingSurface map(664, 460);
  planner::DrawListTab(map, 7, input);
  int rings = 0;
  for (const SurfacePrimitive& p : map.OfKind(PrimitiveKind::Point)) {
    if (p.State.DrawMode != platform::kDrawModeMergePen || p.State.DrawWidth != 3) continue;
    ++rings;
    EXPECT_LT(platform::ColourRed(p.Ink), 64);
    EXPECT_LT(platform::ColourGreen(p.Ink), 64);
    EXPECT_LT(platform::ColourBlue(p.Ink), 64);
  }
  EXPECT_GT(rings, 0);
}

}  // namespace
}  // namespace plannertest
