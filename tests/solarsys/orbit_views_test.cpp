// The orbit explorer's path chart, property graph and horizon picture.
#include "solarsys/orbit_horizon.h"
#include "solarsys/orbit_path_chart.h"
#include "solarsys/orbit_property_graph.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <memory>

#ifdef ORVANTIX_HAVE_ERFA
#include <erfa.h>
#include <erfam.h>
#endif

#include "astro/calendar.h"
#include "astro/chart_projection.h"
#include "astro/night_info.h"
#include "astro/planet_table.h"
#include "astro/sky_time.h"
#include "astro/solar_fixture.h"
#include "chart/sky_outline_data.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/map_time.h"
#include "core/number_text.h"
#include "core/observer_site.h"
#include "mapwin/main_chart.h"
#include "platform/picture_box.h"
#include "platform/recording_surface.h"
#include "solarsys/minor_body_fixture.h"
#include "solarsys/orbit_explorer.h"
#include "support/scripted_prompts.h"
#include "timeplots/plot_graph.h"

namespace {

using platform::PackColour;
using platform::PrimitiveKind;
using platform::RecordingSurface;
using platform::SurfacePrimitive;
using solarsys::edelorb;

// Green marks the active row on two pictures: the cross on the path chart and the single vertical
// line on the property graph. Cyan marks the body on the horizon picture: its circle, ticks, name
// and daily path. The tests find these marks by ink alone, so another line or dot in the same
// colour would upset their exact counts.
const platform::Colour kGreen = PackColour(0, 255, 0);
const platform::Colour kCyan = PackColour(0, 255, 255);

// Keeps the order in which OfKind lists the primitives, because callers pick marks by index, such
// as cross[0] and cross[1]. The result holds copies, so it stays valid when the surface is drawn
// on again.
std::vector<SurfacePrimitive> OfColour(const RecordingSurface& s, PrimitiveKind kind, platform::Colour colour) {
  std::vector<SurfacePrimitive> found;
  for (const SurfacePrimitive& p : s.OfKind(kind)) {
    // The ink must match exactly; a neighbouring shade of red, for example, is another colour
    // here. That is what lets a test tell the brightest dot from the faintest.
    if (p.Ink == colour) found.push_back(p);
  }
  return found;
}

// The explorer on a comet, with the hooks of its three pictures, under the
// explorer tests' fixed Sun.
class OrbitViewsTest : public solartabletest::ExplorerTest {
 protected:
  // The base fixture is set up first, then the hooks, so that a change of tab in a test reaches
  // the real drawing code. The elements are stored last, but still before OpenComet, which opens
  // the explorer on them.
  void SetUp() override {
    solartabletest::ExplorerTest::SetUp();
    solarsys::RegisterOrbitExplorerHooks();
    // Each missing file is reported once per run of the program. Forgetting the earlier reports
    // makes the messages a test meets independent of which tests ran before it.
    mapwin::ForgetReportedMissingFiles();
    // A limit that the path chart's first drawing does not use. The tests expect 6 afterwards, so
    // a drawing that left the limit alone would show.
    core::CurrentChartState.StarLimit = 9;
    astro::OrbitalElements comet;
    comet.Kind = astro::kCometOrbit;
    // The spaces around the name are deliberate: the horizon tests expect the explorer's working
    // copy, and the name printed on the picture, to be the trimmed "2P/Encke".
    comet.Name = QStringLiteral("  2P/Encke ");
    comet.EpochJD = 2460400.5;
    comet.PerihelionOrAxis = 0.34;
    comet.Eccentricity = 0.848;
    comet.Inclination = 11.8;
    comet.ArgPerihelion = 186.5;
    comet.AscendingNode = 334.6;
    comet.PerihelionTimeOrMeanAnomaly = 20240301.5;
    comet.MagH = 11.5;
    comet.MagG = 6;
    comet.Reference = QStringLiteral("JPL12");
    astro::LastCometElements = comet;
  }
  // The explorer of the comet above.
  edelorb& OpenComet() { return Open(true); }
  // Rows count from 1, in step with the date list, whose row 0 holds no data. The reference points
  // into the window's own table, so it follows later changes there and dies with the window.
  static const std::array<double, solarsys::kExplorerColumns + 1>& Row(const edelorb& w, int k) {
    return w.ExplorerRows[static_cast<std::size_t>(k)];
  }
  // Converts with the scale the picture has at the moment of the call. Call it after the path tab
  // has been drawn, and again after a zoom or a recentring, as the old pixel then belongs to
  // another place.
  static QPointF PixelOf(edelorb& w, double x, double y) { return w.Picture1->Surface().ToDevice(x, y); }
  void TearDown() override {
    mapwin::ForgetReportedMissingFiles();
    solartabletest::ExplorerTest::TearDown();
  }
  // The root holds no chart data: the path chart's first drawing tells each
  // file it could not read once, as the main map does, and later drawings
  // say nothing more.
  void ExpectMissingChartFiles() {
    // The first two names carry the fixture's root folder, the third is given bare, and the
    // message text must match to the letter. Queue these before the path tab is first shown, since
    // that drawing raises them.
    for (const QString& file : {root_ + QStringLiteral("TARVO.RES"), root_ + QStringLiteral("CMBound.dat"),
                                QStringLiteral("CONSTEL.DAT")}) {
      prompts_.ExpectMessage(QStringLiteral("File ") + file + QStringLiteral(" not found"), QStringLiteral("Orvantix"),
                             platform::Buttons::Ok);
    }
  }

  // As a member it exists before SetUp runs and until after TearDown, so it spans the base
  // fixture's steps as well as the test body.
  testsupport::ScopedScriptedPrompts prompts_;
};

// ---- path chart -----------------------------------------------------------

TEST_F(OrbitViewsTest, PathFirstDrawingAndEveryZoomItem) {
  ExpectMissingChartFiles();
  edelorb& w = OpenComet();
  w.SSTab1->setCurrentIndex(3);
  const core::ChartState& s = core::CurrentChartState;
  // The list opens on the centre row, which the next checks take to be row 19 of the table.
  EXPECT_EQ(w.List1->currentRow(), solarsys::kCentreRow);
  EXPECT_FLOAT_EQ(s.FieldOfView, 150);
  // The first drawing uses limit 6 with the 150 degree field, while choosing zoom item 0 gives the
  // same field with limit 4. The opening view is therefore not the same as the widest zoom.
  EXPECT_FLOAT_EQ(s.StarLimit, 6);
  // The table holds doubles and the chart state floats, so the expected value is narrowed first;
  // otherwise the lost digits would count as a difference.
  EXPECT_FLOAT_EQ(s.CentreRA, static_cast<float>(Row(w, 19)[solarsys::kRowRA]));
  EXPECT_FLOAT_EQ(s.CentreDec, static_cast<float>(Row(w, 19)[solarsys::kRowDec]));
  // These are copies because s refers to the shared chart state, which each zoom below rewrites.
  // Compared with them, every zoom must keep the centre and change only the field and the star
  // limit.
  const float centreRA = s.CentreRA;
  const float centreDec = s.CentreDec;
  const struct {
    int item;
    float field;
    float limit;
  } zooms[] = {{0, 150, 4}, {1, 100, 5}, {2, 40, 5.75f}, {3, 15, 6.5f}, {4, 5, 7.5f}, {5, 2, 8.5f}};
  for (const auto& z : zooms) {
    SCOPED_TRACE(z.item);
    // The table's item is the position in the popup menu: 0 to 5 are the zooms, and 6 is the
    // change of active date.
    w.pzoom->actions()[z.item]->trigger();
    EXPECT_FLOAT_EQ(w.ExplorerField, z.field);
    EXPECT_FLOAT_EQ(s.FieldOfView, z.field);
    EXPECT_FLOAT_EQ(s.StarLimit, z.limit);
    EXPECT_FLOAT_EQ(s.CentreRA, centreRA);
    EXPECT_FLOAT_EQ(s.CentreDec, centreDec);
  }
  EXPECT_EQ(w.pzoom->actions()[0]->text(), QString::fromUtf8("zoom 150º"));
  EXPECT_EQ(w.pzoom->actions()[6]->text(), QStringLiteral("Change active date"));
  prompts_.VerifyDone();
  // Seven drawings, the first and six zooms, gave only three messages in all, one for each missing
  // file.
  EXPECT_EQ(prompts_.Asked().size(), 3u);
}

// Follows one row through the window: the pointer over its place sets ActiveRow and shows the
// markers and the label, the menu item then makes that row the list's selection, and the details
// tab shows its date.
TEST_F(OrbitViewsTest, PointerPicksTheNearestRowAndChangeActiveDateSelectsIt) {
  ExpectMissingChartFiles();
  edelorb& w = OpenComet();
  w.SSTab1->setCurrentIndex(3);
  EXPECT_FALSE(w.Label2->isVisibleTo(&w));
  const auto& r30 = Row(w, 30);
  // The row's chart coordinates are filled in by the drawing, so the path tab has to be shown
  // before they can be turned into a pixel.
  solarsys::PathPointerMoved(w, PixelOf(w, r30[solarsys::kRowChartX], r30[solarsys::kRowChartY]));
  EXPECT_EQ(w.ActiveRow, 30);
  EXPECT_TRUE(w.Shape1->isVisibleTo(&w));
  EXPECT_TRUE(w.Shape2->isVisibleTo(&w));
  EXPECT_TRUE(w.Label2->isVisibleTo(&w));
  const QStringList lines = w.Label2->text().split(QStringLiteral("\r\n"));
  // The label is one text with CR LF between its lines. The count is asserted because the checks
  // below index up to lines[4].
  ASSERT_EQ(lines.size(), 5);
  EXPECT_EQ(lines[0], astro::JdToText(r30[solarsys::kRowDate]));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("R.A. ")));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("DEC. ")));
  // The character after the elongation is U+00BA, the masculine ordinal sign, not the degree sign
  // U+00B0 that looks much like it. The comparison tells them apart.
  EXPECT_EQ(lines[3], QStringLiteral("elong ") + core::Format(r30[solarsys::kRowElongation], u"##0.0") +
                          QStringLiteral("\u00BA"));
  EXPECT_EQ(lines[4], core::Format(r30[solarsys::kRowMagnitude], u"#0.0") + u'm');
  // The markers sit on the body's and the Sun's places of that row.
  const QPointF sun = PixelOf(w, r30[solarsys::kRowSunChartX], r30[solarsys::kRowSunChartY]);
  // Widget geometry is in whole pixels while the projected place is fractional, so a marker
  // centred on it can be off by about a pixel.
  EXPECT_NEAR(w.Shape2->geometry().center().x(), sun.x(), 1.5);
  EXPECT_NEAR(w.Shape2->geometry().center().y(), sun.y(), 1.5);

  w.pzoom->actions()[solarsys::kChangeActiveDateItem]->trigger();
  EXPECT_EQ(w.List1->currentRow(), 30);
  w.SSTab1->setCurrentIndex(2);
  // Stops the test before item(3) could be a null pointer.
  ASSERT_GT(w.List2->count(), 4);
  EXPECT_EQ(w.List2->item(3)->text(), astro::JdToText(r30[solarsys::kRowDate]));
}

// Around (180, 0) the three rows lie at (190, 0), (180, 10) and (170, 0), each exactly 10 away, so
// the tie must go to row 1. From (178, 1) the squared distances are 145, 85 and 65, so row 3 wins.
// With no rows the answer is 0, which is not a data row.
TEST_F(OrbitViewsTest, NearestRowOfEqualDistancesIsTheEarliest) {
  solarsys::ExplorerTable rows{};
  const double places[][2] = {{10, 0}, {0, 10}, {-10, 0}};
  for (int k = 1; k <= 3; ++k) {
    rows[static_cast<std::size_t>(k)][solarsys::kRowChartX] = 180 + places[k - 1][0];
    rows[static_cast<std::size_t>(k)][solarsys::kRowChartY] = places[k - 1][1];
  }
  EXPECT_EQ(solarsys::NearestPathRow(rows, 3, 180, 0), 1);
  EXPECT_EQ(solarsys::NearestPathRow(rows, 3, 178, 1), 3);
  EXPECT_EQ(solarsys::NearestPathRow(rows, 0, 180, 0), 0);
}

TEST_F(OrbitViewsTest, PathIsBrokenAcrossTheEdgeAndShadedByMagnitude) {
  core::ChartState& s = core::CurrentChartState;
  // DrawPathMarks projects through the shared chart state, so centre and field must be set, and
  // the projection prepared from them, before it is called.
  s.CentreRA = 0;
  s.CentreDec = 0;
  s.FieldOfView = 150;
  astro::SetUpProjection(s);
  // Five rows along the equator; rows 3 and 4 lie either side of the point
  // opposite the centre, where the projection's edge is.
  solarsys::ExplorerTable rows{};
  // Right ascensions are in hours. Rows 3 and 4, at 11.9 h and 12.1 h, are 178.5 and 181.5 degrees
  // from the centre: only 3 degrees apart on the sky, but on opposite sides of the chart. A line
  // joining them would run across the whole picture.
  const double ras[] = {1, 6, 11.9, 12.1, 14};
  // Row 2 is the brightest at 7 and row 3 the faintest at 12; these two set the ends of the
  // shading.
  const double magnitudes[] = {9, 7, 12, 8, 10};
  for (int k = 1; k <= 5; ++k) {
    auto& row = rows[static_cast<std::size_t>(k)];
    row[solarsys::kRowDate] = 2460000.5 + k;
    row[solarsys::kRowRA] = ras[k - 1];
    row[solarsys::kRowDec] = 1;
    row[solarsys::kRowMagnitude] = magnitudes[k - 1];
  }
  RecordingSurface surface;
  // The date passed in is row 2's, which puts the green cross there. The call also writes the
  // chart coordinates into the rows, which were zero until now and are read by the checks below.
  EXPECT_TRUE(solarsys::DrawPathMarks(surface, rows, 5, 2460000.5 + 2, 150));
  // Joined: 1-2, 2-3, 4-5, in each of the two passes.
  EXPECT_EQ(OfColour(surface, PrimitiveKind::Line, PackColour(150, 0, 0)).size(), 6u);
  // Shows that the two rows really landed far apart on the chart, so the missing line between them
  // is the break at the edge and not a chance result.
  EXPECT_GE(std::fabs(rows[3][solarsys::kRowChartX] - rows[4][solarsys::kRowChartX]), 100);
  // Dots: the brightest row bright red, the faintest dark red; circles in pass 2.
  EXPECT_EQ(OfColour(surface, PrimitiveKind::Point, PackColour(250, 0, 0)).size(), 2u);
  EXPECT_EQ(OfColour(surface, PrimitiveKind::Point, PackColour(25, 0, 0)).size(), 2u);
  const auto circles = surface.OfKind(PrimitiveKind::Circle);
  ASSERT_EQ(circles.size(), 5u);
  // Mark sizes are a share of the field, here 0.75 percent of 150, which is 1.125 chart units.
  // They thus keep their size on the screen at other zooms. circles[1] is row 2, since one circle
  // is drawn for each row in order.
  EXPECT_NEAR(circles[0].Radius, 0.75 / 100 * 150, 1e-9);
  EXPECT_EQ(circles[1].Ink, PackColour(250, 0, 0));
  EXPECT_EQ(circles[1].State.FillColor, PackColour(250, 0, 0));
  // The cross on row 2.
  const auto cross = OfColour(surface, PrimitiveKind::Line, kGreen);
  ASSERT_EQ(cross.size(), 2u);
  EXPECT_NEAR((cross[0].X1 + cross[0].X2) / 2, rows[2][solarsys::kRowChartX], 1e-9);
  // The arm is ten circle radii long, 11.25 units at this field.
  EXPECT_NEAR(cross[1].Y2 - cross[1].Y1, 10 * 0.75 / 100 * 150, 1e-9);

  // The cases fit a straight line from 250 at the brightest to 25 at the faintest, rounded.
  // Magnitude 9.5 between 7 and 12 is halfway: 250 - 225 * 0.5 = 137.5, giving 138. When all rows
  // are equally bright the range is zero and must not be divided by; the shade is then the full
  // 250.
  const struct {
    double magnitude;
    float brightest;
    float faintest;
    int shade;
  } shades[] = {{7, 7, 12, 250}, {12, 7, 12, 25}, {9.5, 7, 12, 138}, {8, 8, 8, 250}, {9, 7, 11, 138}};
  for (const auto& c : shades) {
    EXPECT_EQ(solarsys::PathShade(c.magnitude, c.brightest, c.faintest), c.shade) << c.magnitude;
  }
}

TEST_F(OrbitViewsTest, LeftClickRecentresOnTheClickedPointWithinAnArcSecond) {
  ExpectMissingChartFiles();
  edelorb& w = OpenComet();
  w.SSTab1->setCurrentIndex(3);
  w.pzoom->actions()[2]->trigger();  // 40 degrees, limit 5.75
  // Both states are full copies, because the click overwrites the shared one. This one is put back
  // later so that the new centre can be projected on the chart that was clicked.
  const core::ChartState before = core::CurrentChartState;
  const QPointF pixel(w.Picture1->width() * 0.3, w.Picture1->height() * 0.7);
  // Taken before the click: the click moves the chart, after which the same pixel would stand for
  // another point.
  const QPointF clicked = w.Picture1->Surface().FromDevice(pixel.x(), pixel.y());
  solarsys::PathClicked(w, pixel);
  const core::ChartState after = core::CurrentChartState;
  EXPECT_FLOAT_EQ(after.FieldOfView, 40);
  EXPECT_FLOAT_EQ(after.StarLimit, 5.75f);
  // The new centre, projected on the chart that was clicked, is the clicked point.
  core::CurrentChartState = before;
  float dec = after.CentreDec;
  float x = 0;
  float y = 0;
  astro::EquatorialToMainChart(after.CentreRA, dec, x, y);
  // Chart units are degrees, so 1/3600 is one arc second.
  EXPECT_NEAR(x, clicked.x(), 1.0 / 3600);
  EXPECT_NEAR(y, clicked.y(), 1.0 / 3600);
  // Guards against a click that does nothing. The pixel is well away from the middle, so the
  // centre has to move clearly.
  EXPECT_GT(std::hypot(after.CentreRA - before.CentreRA, after.CentreDec - before.CentreDec), 1);
}

// ---- property graph ---------------------------------------------------------

TEST_F(OrbitViewsTest, GraphIsEmptyAtActivationAndDrawnByTabFour) {
  edelorb& w = OpenComet();
  // Counts pixels of pure red. The image is converted to RGB32 first so that pixel() gives an
  // opaque value that can equal qRgb; blended shades do not count.
  const auto redPixels = [&w] {
    const QImage image = w.Picture2->Picture().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    }
    return count;
  };
  EXPECT_EQ(redPixels(), 0);
  w.SSTab1->setCurrentIndex(4);
  EXPECT_GT(redPixels(), 50);
}

TEST_F(OrbitViewsTest, PhaseIsColumnTwelveWithWholeLabelsAndTheGreenLineIsRowNineteen) {
  edelorb& w = OpenComet();
  astro::ComputeNightInfo(astro::kNightInfoFull);
  // Quantity 0 is the magnitude and 2 the phase angle. Each is compared with its own table column,
  // so a graph that read a neighbouring column would give a scale that misses the range found
  // below.
  for (int quantity : {0, 2}) {
    SCOPED_TRACE(quantity);
    RecordingSurface surface(620, 300);
    solarsys::PlotPropertyGraph(surface, w.ExplorerRows, w.ExplorerRowCount, quantity);
    double low = 1e9;
    double high = -1e9;
    const int column = quantity == 0 ? solarsys::kRowMagnitude : solarsys::kRowPhaseAngle;
    for (int k = 1; k <= 73; ++k) {
      low = std::min(low, Row(w, k)[static_cast<std::size_t>(column)]);
      high = std::max(high, Row(w, k)[static_cast<std::size_t>(column)]);
    }
    // ScaleHeight is negative when values grow upwards, so adding it to the top gives the lower
    // edge. The larger value is at the top for magnitudes too.
    const double top = surface.ScaleTop();
    const double bottom = top + surface.ScaleHeight();
    EXPECT_GE(top, high);
    EXPECT_LE(bottom, low);
    // One label with a decimal point is enough to set this: magnitudes need it, phase angles must
    // be printed as whole numbers.
    bool decimals = false;
    for (const QString& text : surface.PrintedTexts()) decimals = decimals || text.contains(u'.');
    EXPECT_EQ(decimals, quantity == 0);
    const auto green = OfColour(surface, PrimitiveKind::Line, kGreen);
    ASSERT_EQ(green.size(), 1u);
    // The graph's x is the Julian date less the plot's origin. The same subtraction turns a row's
    // date into a place on the graph in the readout test.
    EXPECT_NEAR(green[0].X1,
                Row(w, 19)[solarsys::kRowDate] - timeplots::PlotOrigins[timeplots::kPlotAutoScale], 1e-9);
  }
}

TEST_F(OrbitViewsTest, ReadoutDateIsTheListDateInEveryTimeZone) {
  const QStringList months = {"January", "February", "March",     "April",   "May",      "June",
                              "July",    "August",   "September", "October", "November", "December"};
  // With a clock at 23:30, a mix-up of local and universal time crosses midnight in one of these
  // zones: read as local time, -5 puts universal time on the 16th, and read as universal time, +10
  // puts the local clock there. Such a slip would move the date by a whole day.
  for (const char* zone : {"-5", "+0", "+10"}) {
    SCOPED_TRACE(zone);
    core::SiteBoxes.GmtOffset = QString::fromLatin1(zone);
    core::MapTimeText = QStringLiteral("2024-03-15 23:30:00");
    // Opened inside the loop, after the zone is set, so that the table, the list and the graph are
    // all made for that zone.
    edelorb& w = OpenComet();
    w.SSTab1->setCurrentIndex(4);
    const platform::DrawingSurface& surface = w.Picture2->Surface();
    for (int k : {1, 19, 73}) {
      const double x = Row(w, k)[solarsys::kRowDate] - timeplots::PlotOrigins[timeplots::kPlotAutoScale];
      const solarsys::PropertyReadout readout = solarsys::ReadPropertyPointer(surface, x, surface.ScaleTop());
      // "2024 March 5            Tuesday      ..." becomes "2024 Mar 05 (Tuesday) = ".
      const QString line = w.List1->item(k)->text();
      // The list line has fixed columns: the date is in the first 23 characters and the weekday in
      // the 12 from position 24. The spaces are collapsed before the split, so a short month name
      // still gives three parts.
      const QStringList date = line.left(23).simplified().split(u' ');
      ASSERT_EQ(date.size(), 3) << line.toStdString();
      const QString expected = date[0] + u' ' + date[1].left(3) + u' ' + date[2].rightJustified(2, u'0') +
                               QStringLiteral(" (") + line.mid(24, 12).trimmed() + QStringLiteral(") = ");
      EXPECT_TRUE(readout.Text.startsWith(expected)) << readout.Text.toStdString() << " / " << expected.toStdString();
      EXPECT_TRUE(months.contains(date[1]));
    }
    // Left of the first date the cursor stays on the first date.
    const double first = Row(w, 1)[solarsys::kRowDate] - timeplots::PlotOrigins[timeplots::kPlotAutoScale];
    // The pointer is 30 days left of the first date and far above the top; x and y must each be
    // held at the edge of the graph.
    const solarsys::PropertyReadout left = solarsys::ReadPropertyPointer(surface, first - 30, surface.ScaleTop() + 1e6);
    EXPECT_DOUBLE_EQ(left.X, first);
    EXPECT_DOUBLE_EQ(left.Y, surface.ScaleTop());
    EXPECT_EQ(left.Text, solarsys::ReadPropertyPointer(surface, first, surface.ScaleTop()).Text);
    // The pointer on the window shows the lines and the label.
    const QPointF pixel = surface.ToDevice(first - 30, surface.ScaleTop() + surface.ScaleHeight() / 2);
    solarsys::PropertyPointerMoved(w, pixel);
    EXPECT_TRUE(w.Line2[2]->isVisibleTo(&w));
    EXPECT_TRUE(w.Line3[2]->isVisibleTo(&w));
    EXPECT_NEAR(w.Line2[2]->geometry().center().x(), surface.ToDevice(first, 0).x(), 1.5);
    // Only the first 15 characters are compared, such as "2024 Mar 05 (Tu". This pointer is at
    // half height and the earlier readout at the top, so the value after the date may differ.
    EXPECT_EQ(w.Label3->text().left(15), left.Text.left(15));
    // Closes the window so that the next zone starts with a new one. w and surface refer into it
    // and must not be used after this.
    window_.reset();
  }
}

// ---- horizon picture --------------------------------------------------------

struct SkySnapshot {
  // Filled by position in Take. A further value needs a larger array here and a longer loop in the
  // test that compares two snapshots, which otherwise would not look at it.
  double values[16];
  std::vector<double> planets;
  // Copies the shared sky time and the planets' places. Drawing the horizon for another moment
  // changes them for a while, and two snapshots around the drawing show whether they came back.
  static SkySnapshot Take() {
    SkySnapshot s{{astro::JulianDayAt0h, astro::CurrentJulianDay, astro::LocalClockHours, astro::SiderealTimeAt0h,
                   astro::GreenwichSiderealTime, astro::LocalSiderealTime, astro::NoonJD, astro::SunsetJD,
                   astro::AstronomicalDuskJD, astro::MidnightJD, astro::AstronomicalDawnJD, astro::SunriseJD,
                   astro::MoonriseJD, astro::MoonsetJD, astro::NightInfoJD, astro::AstronomicalNightHours},
                  {}};
    for (const auto& row : astro::PlanetTable) {
      s.planets.push_back(row.RA);
      s.planets.push_back(row.Dec);
    }
    return s;
  }
};

class OrbitHorizonTest : public OrbitViewsTest {
 protected:
  // Draws on a recorder with the choices given here instead of the window's buttons, but with the
  // window's table and name. OpenComet must come first, since window_ is dereferenced. A change a
  // test makes to ExplorerRows is seen by the next call.
  solarsys::HorizonPicture Draw(RecordingSurface& surface, int perspective, int time, int row = 19) {
    return solarsys::DrawHorizonPicture(surface, QSizeF(surface.PixelWidth(), surface.PixelHeight()),
                                        solarsys::HorizonChoice{perspective, time}, window_->ExplorerRows,
                                        window_->ExplorerRowCount, row, window_->WorkingElements.Name);
  }
};

TEST_F(OrbitHorizonTest, MeridianAndEastPointAtTheMiddle) {
  OpenComet();
  {
    RecordingSurface surface(520, 347);
    const solarsys::HorizonPicture picture = Draw(surface, 2, solarsys::kMidnight);
    ASSERT_TRUE(picture.Drawn);
    EXPECT_FLOAT_EQ(core::HorizonAzimuth, 0);
    int meridian = 0;
    for (const SurfacePrimitive& p : surface.OfKind(PrimitiveKind::Line)) {
      // The meridian is drawn with width 2, which sets it apart from the rest of the grid.
      if (p.State.DrawWidth != 2) continue;
      ++meridian;
      EXPECT_NEAR(p.X1, 0, 1e-3);
      EXPECT_NEAR(p.X2, 0, 1e-3);
    }
    EXPECT_EQ(meridian, 90);
    // The user scale: x about -124 .. 124 on this aspect, y 65 down to -60.
    EXPECT_NEAR(surface.ScaleTop(), 65, 1e-9);
    EXPECT_NEAR(surface.ScaleHeight(), -125, 1e-9);
    // The scale is symmetric about x = 0, so the direction faced is in the middle of the picture.
    EXPECT_NEAR(surface.ScaleLeft(), -surface.ScaleWidth() / 2, 1e-9);
  }
  {
    RecordingSurface surface(520, 347);
    ASSERT_TRUE(Draw(surface, 1, solarsys::kNightEnd).Drawn);
    EXPECT_FLOAT_EQ(core::HorizonAzimuth, 90);
    bool found = false;
    for (const SurfacePrimitive& p : surface.OfKind(PrimitiveKind::Text)) {
      if (p.Text != QStringLiteral("E")) continue;
      found = true;
      // X1 is the left edge of the text. The letter is shifted by half the width of "N" whichever
      // letter it is, so the check measures "N" and not "E".
      EXPECT_NEAR(p.X1 + surface.TextWidth(QStringLiteral("N")) / 2, 0, 1e-3);
      EXPECT_EQ(p.State.ForeColor, PackColour(255, 0, 0));
    }
    EXPECT_TRUE(found);
  }
}

TEST_F(OrbitHorizonTest, PerspectiveSetsTheSharedDirection) {
  OpenComet();
  const struct {
    int perspective;
    float azimuth;
  } cases[] = {{0, 180}, {1, 90}, {2, 0}, {3, -90}};
  for (const auto& c : cases) {
    // Set to a wrong value before each drawing, so that the 5 afterwards can only come from the
    // drawing itself.
    core::HorizonAltitude = -12;
    RecordingSurface surface;
    Draw(surface, c.perspective, solarsys::kMidnight);
    EXPECT_FLOAT_EQ(core::HorizonAzimuth, c.azimuth);
    EXPECT_FLOAT_EQ(core::HorizonAltitude, 5);
  }
  // No perspective chosen: the direction stays.
  core::HorizonAzimuth = 33;
  RecordingSurface surface;
  Draw(surface, -1, solarsys::kMidnight);
  EXPECT_FLOAT_EQ(core::HorizonAzimuth, 33);
}

TEST_F(OrbitHorizonTest, BodyBelowTheHorizonIsDrawnWithItsPathAndTheSkyTimeIsPutBack) {
  edelorb& w = OpenComet();
  // The body far south, below the horizon at latitude 40 all day.
  w.ExplorerRows[19][solarsys::kRowDec] = -80;
  // Fills in the whole night before the snapshot, so there are real values to be put back. At
  // latitude 40 a body at declination -80 culminates at 90 - (40 + 80) = -30 degrees, which is why
  // its circle is sought below -20.
  astro::ComputeNightInfo(astro::kNightInfoFull);
  const SkySnapshot before = SkySnapshot::Take();
  RecordingSurface surface(520, 347);
  const solarsys::HorizonPicture picture = Draw(surface, 2, solarsys::kNightBeginning);
  ASSERT_TRUE(picture.Drawn);
  const SkySnapshot after = SkySnapshot::Take();
  // Exact equality is meant: the old values must be restored, not worked out again to nearly the
  // same.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(before.values[i], after.values[i]) << i;
  EXPECT_EQ(before.planets, after.planets);
  // The cyan circle, the four ticks, the name and the 241 dots of the daily path.
  const auto circles = OfColour(surface, PrimitiveKind::Circle, kCyan);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_NEAR(circles[0].Radius, 2.1, 1e-9);
  EXPECT_LT(circles[0].Y1, -20);
  EXPECT_EQ(OfColour(surface, PrimitiveKind::Line, kCyan).size(), 4u);
  // The single-precision sum of 0.1 passes 24 at its 240th step.
  EXPECT_EQ(OfColour(surface, PrimitiveKind::Point, kCyan).size(), 240u);
  EXPECT_TRUE(surface.PrintedTexts().contains(QStringLiteral("2P/Encke")));
  EXPECT_TRUE(surface.PrintedTexts().contains(QStringLiteral("Sun")));
  // The black marker under the grid, radius 1.
  const auto discs = OfColour(surface, PrimitiveKind::Circle, PackColour(0, 0, 0));
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_NEAR(discs[0].X1, circles[0].X1, 1e-9);
}

TEST_F(OrbitHorizonTest, HorizonteShowsTheMomentAndClearsForAHeader) {
  edelorb& w = OpenComet();
  w.SSTab1->setCurrentIndex(5);
  EXPECT_TRUE(w.Label5->isVisibleTo(&w));
  EXPECT_EQ(w.WorkingElements.Name, QStringLiteral("2P/Encke"));
  RecordingSurface surface;
  const solarsys::HorizonPicture picture = Draw(surface, 2, solarsys::kMidnight);
  // The label was written by the window's own drawing when the tab was shown. It agrees with the
  // recorded one because the window starts with midnight chosen.
  EXPECT_EQ(w.Label5->text(), astro::JdToText(picture.MomentLocalJD));
  // The midnight is the one nearest the row's 0h.
  EXPECT_GE(picture.MomentLocalJD, Row(w, 19)[solarsys::kRowDate] - 0.5);
  EXPECT_LT(picture.MomentLocalJD, Row(w, 19)[solarsys::kRowDate] + 0.5);
  // A selection that is not a data row: the picture is cleared.
  RecordingSurface cleared;
  const solarsys::HorizonPicture none = Draw(cleared, 2, solarsys::kMidnight, 0);
  EXPECT_FALSE(none.Drawn);
  EXPECT_EQ(cleared.Count(PrimitiveKind::Clear), 1);
  EXPECT_EQ(cleared.Count(PrimitiveKind::Line), 0);
  // With nothing selected, a click on a perspective button still redraws, and that drawing has to
  // hide the label with the old moment.
  w.List1->setCurrentRow(-1);
  w.Option1[0]->click();
  EXPECT_FALSE(w.Label5->isVisibleTo(&w));
}

#ifdef ORVANTIX_HAVE_ERFA
// "Midnight" is the midnight nearest the row's 0h, the one that begins its
// date: a solar midnight half an hour before 00:00 of the clock falls on the
// evening before. The series' Sun stands still, so its midnight comes when
// the local sidereal time (ERFA's mean sidereal time less the west
// longitude) is its right ascension + 12 h; each case puts the site's
// longitude where that happens the given minutes from the date's 0h.
TEST_F(OrbitHorizonTest, MidnightIsTheOneThatBeginsTheDate) {
  constexpr double kZone = 1;  // the fixture's clocks
  // toJulianDay gives the day number that starts at noon, so half a day less is 0h of the date:
  // 2461392 becomes 2461391.5.
  const double rowDate = static_cast<double>(QDate(2026, 12, 17).toJulianDay()) - 0.5;
  solarsys::ExplorerTable rows{};
  rows[1][solarsys::kRowDate] = rowDate;
  rows[1][solarsys::kRowRA] = 3;
  rows[1][solarsys::kRowDec] = 10;
  const auto draw = [&rows](int time) {
    RecordingSurface surface;
    return solarsys::DrawHorizonPicture(surface, QSizeF(800, 600), solarsys::HorizonChoice{2, time}, rows, 1, 1,
                                        QStringLiteral("Body"));
  };
  astro::ComputeNightInfo(astro::kNightInfoFull);
  // The longitudes below depend on the Sun's right ascension used by the picture, so a first
  // drawing is made just to learn it.
  const double sunRa = draw(solarsys::kMidnight).SunRA;
  // -700 is close to the limit of 720 minutes, half a day, beyond which another midnight would be
  // the nearer one.
  for (const double minutes : {-30.0, 30.0, -200.0, 200.0, -700.0}) {
    SCOPED_TRACE(minutes);
    // The row's date is local, so the zone is taken off to get universal time. For -30 minutes
    // this is 22:30 on the 16th.
    const double ut = rowDate - kZone / 24 + minutes / 1440;
    // ERFA gives radians; degrees divided by 15 are hours.
    const double gmst = eraGmst82(ut, 0) * ERFA_DR2D / 15;
    // Solves gmst - west / 15 = sunRa + 12 for the west longitude. fmod keeps the sign of its
    // argument, so 360 is added and the remainder taken again: -30 becomes 330.
    const double west = std::fmod(std::fmod((gmst - sunRa - 12) * 15, 360) + 360, 360);
    core::SiteBoxes.Text13[core::kLongitudeDegreesBox] = QString::number(west, 'f', 4);
    // The text box alone changes nothing; this call reads it into SiteLongitude, which the next
    // line confirms.
    astro::ComputeNightInfo(astro::kNightInfoFull);
    ASSERT_NEAR(core::SiteLongitude, west, 1e-3);
    const solarsys::HorizonPicture picture = draw(solarsys::kMidnight);
    ASSERT_TRUE(picture.Drawn);
    // The Sun's count of hours is solar, the fixed Sun's day sidereal: a
    // few minutes apart at most.
    EXPECT_NEAR((picture.MomentLocalJD - rowDate) * 1440, minutes, 5);
  }
}
#endif

// The body's name is centred above it, and moved in where it would run over
// a side of the picture while the body is on it: the whole name shows.
TEST_F(OrbitHorizonTest, NameOfABodyAtASideShowsWhole) {
  edelorb& w = OpenComet();
  w.ExplorerRows[19][solarsys::kRowDec] = 10;
  int movedIn = 0;
  int centred = 0;
  // Carries the body once round the sky in 96 steps, so that it meets the middle, both sides and
  // places outside the picture.
  for (double ra = 0; ra < 24; ra += 0.25) {
    SCOPED_TRACE(ra);
    w.ExplorerRows[19][solarsys::kRowRA] = ra;
    RecordingSurface surface(520, 347);
    ASSERT_TRUE(Draw(surface, 2, solarsys::kMidnight).Drawn);
    const auto circles = OfColour(surface, PrimitiveKind::Circle, kCyan);
    ASSERT_EQ(circles.size(), 1u);
    const double x = circles[0].X1;
    const double low = surface.ScaleLeft();
    const double high = surface.ScaleLeft() + surface.ScaleWidth();
    // A body outside the sides is skipped; the promise of a whole name holds only while the body
    // is on the picture.
    if (x < low || x > high) continue;
    const double width = surface.TextWidth(QStringLiteral("2P/Encke"));
    for (const SurfacePrimitive& p : OfColour(surface, PrimitiveKind::Text, kCyan)) {
      if (p.Text != QStringLiteral("2P/Encke")) continue;
      EXPECT_GE(p.X1, low - 1e-9);
      EXPECT_LE(p.X1 + width, high + 1e-9);
      // Either the name is centred on the body, or centring would have run over a side. A name
      // moved without that need fails.
      if (std::fabs(p.X1 + width / 2 - x) < 1e-6) {
        ++centred;
      } else {
        ++movedIn;
        EXPECT_TRUE(x - width / 2 < low || x + width / 2 > high);
      }
    }
  }
  // Both cases must have occurred, otherwise the checks in the loop could pass without having
  // tested anything.
  EXPECT_GT(centred, 0);
  EXPECT_GT(movedIn, 0);
}

// A release of any mouse button over a time button redraws the horizon; only
// a left click changes the time and, through its perspective, redraws again.
TEST_F(OrbitHorizonTest, ReleaseOfAnyButtonOnATimeButtonRedrawsTheHorizon) {
  edelorb& w = OpenComet();
  w.show();
  w.SSTab1->setCurrentIndex(5);
  int draws = 0;
  // Replaced only after the tab change, so the drawing that change causes is not counted. From
  // here on the horizon is counted and not drawn.
  core::Hooks().SolarSystem.DrawOrbitHorizon = [&draws] { ++draws; };
  const struct {
    int Button;
    Qt::MouseButton Mouse;
    // Draws is the running total over all cases, so their order matters: 1 and 1 for the right and
    // middle buttons, then 2 for each left click, giving 1, 2, 4, 6. Time and Perspective are the
    // buttons checked afterwards; the first two cases leave the starting pair 1 and 2.
    int Draws;
    int Time;
    int Perspective;
  } cases[] = {
      {0, Qt::RightButton, 1, 1, 2},
      {2, Qt::MiddleButton, 2, 1, 2},
      {2, Qt::LeftButton, 4, 2, 3},
      {0, Qt::LeftButton, 6, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Button);
    QRadioButton* time = w.Option2[static_cast<std::size_t>(c.Button)];
    const QPoint middle = time->rect().center();
    if (c.Mouse == Qt::LeftButton) {
      QTest::mouseClick(time, c.Mouse, Qt::NoModifier, middle);
    } else {
      QTest::mousePress(time, c.Mouse, Qt::NoModifier, middle);
      QTest::mouseRelease(time, c.Mouse, Qt::NoModifier, middle);
    }
    EXPECT_EQ(draws, c.Draws);
    EXPECT_TRUE(w.Option2[static_cast<std::size_t>(c.Time)]->isChecked());
    EXPECT_TRUE(w.Option1[static_cast<std::size_t>(c.Perspective)]->isChecked());
  }
}

TEST_F(OrbitHorizonTest, MilkyWayEntryAtRightAscensionZeroIsADot) {
  OpenComet();
  // A copy of the shared outline, put back right after the drawing and before the check, so a
  // failure does not leave the short outline to later tests.
  const auto kept = chart::MilkyWayOutline;
  // A short outline across RA 0; the other entries are pen lifts.
  for (auto& point : chart::MilkyWayOutline) point = chart::SkyPoint{-1, 0};
  // The expected kinds follow the points one by one: 23.9 h starts with a dot, 23.95 h is joined
  // by a line, 0 h is a dot of its own, and 0.05 h and 0.1 h are joined again.
  const chart::SkyPoint outline[] = {{23.9f, 10}, {23.95f, 10.5f}, {0, 11}, {0.05f, 11.5f}, {0.1f, 12}};
  for (std::size_t i = 0; i < 5; ++i) chart::MilkyWayOutline[i] = outline[i];
  const platform::Colour keptColour = core::ScreenColours[44];
  // A colour picked to stand out, so that the outline's marks can be sorted from the others by
  // ink.
  core::ScreenColours[44] = PackColour(1, 2, 3);
  RecordingSurface surface(520, 347);
  Draw(surface, 2, solarsys::kMidnight);
  chart::MilkyWayOutline = kept;
  std::vector<PrimitiveKind> kinds;
  for (const SurfacePrimitive& p : surface.Primitives()) {
    if (p.Ink == core::ScreenColours[44] && p.State.DrawWidth == 2 &&
        (p.Kind == PrimitiveKind::Point || p.Kind == PrimitiveKind::Line)) {
      kinds.push_back(p.Kind);
    }
  }
  // Restored only now, because the loop above compares each primitive with this entry.
  core::ScreenColours[44] = keptColour;
  const std::vector<PrimitiveKind> expected = {PrimitiveKind::Point, PrimitiveKind::Line, PrimitiveKind::Point,
                                               PrimitiveKind::Line, PrimitiveKind::Line};
  EXPECT_EQ(kinds, expected);
}

}  // namespace

// ---- the moments against PyEphem -------------------------------------------

namespace {

// Needs no explorer window: the test builds its own one-row table and calls the drawing directly.
class OrbitHorizonOnPipelineData : public solartest::SolarPipelineTest {};

// The moments of tools/oracle/orbit_horizon_moments.py within 5 minutes (the
// Sun is taken at 0h of the date, as for the picture); where the date has no
// astronomical night the twilight buttons give the midnight.
TEST_F(OrbitHorizonOnPipelineData, MomentsAgreeWithPyEphem) {
  core::StartingUp = 0;
  core::MapTimeText = QStringLiteral("2024-03-15 21:40:00");
  const oracle::Table reference("orbit_horizon_moments.csv");
  // A fixed count, so that a cut or empty reference table fails instead of passing with fewer
  // comparisons.
  ASSERT_EQ(reference.RowCount(), 35u);
  double worst = 0;
  int fallbacks = 0;
  for (std::size_t r = 0; r < reference.RowCount(); ++r) {
    SCOPED_TRACE(reference.Text(r, "site") + " " + reference.Text(r, "row_date"));
    const double latitude = reference.Number(r, "lat_deg");
    // Clears all boxes first, so nothing left from the previous site is added to the whole
    // coordinate written into the degrees boxes.
    for (QString& box : core::SiteBoxes.Text13) box = QStringLiteral("0");
    core::SiteBoxes.Text13[core::kLatitudeDegreesBox] = QString::number(latitude);
    core::SiteBoxes.Text13[core::kLongitudeDegreesBox] = QString::number(reference.Number(r, "site_west_deg"));
    const double zone = reference.Number(r, "zone_h");
    // Negative numbers bring their own minus sign, so only the plus is added: 5.5 becomes "+5.5",
    // 0 becomes "+0" and -5 stays "-5".
    core::SiteBoxes.GmtOffset = (zone < 0 ? QStringLiteral("") : QStringLiteral("+")) + QString::number(zone);
    astro::ComputeNightInfo(astro::kNightInfoFull);
    // Confirms that the zone and the latitude were read back from the text as meant; with a wrong
    // site the time differences below would say nothing.
    ASSERT_FLOAT_EQ(core::TimeZoneOffset, static_cast<float>(zone));
    ASSERT_FLOAT_EQ(core::SiteLatitude, static_cast<float>(latitude));
    solarsys::ExplorerTable rows{};
    rows[1][solarsys::kRowDate] = reference.Number(r, "row_date");
    rows[1][solarsys::kRowRA] = 3;
    rows[1][solarsys::kRowDec] = 10;
    const double midnight = reference.Number(r, "midnight");
    const struct {
      int time;
      const char* column;
    } moments[] = {{solarsys::kNightEnd, "dawn"}, {solarsys::kMidnight, "midnight"}, {solarsys::kNightBeginning, "dusk"}};
    for (const auto& m : moments) {
      RecordingSurface surface;
      const solarsys::HorizonPicture picture = solarsys::DrawHorizonPicture(
          surface, QSizeF(800, 600), solarsys::HorizonChoice{2, m.time}, rows, 1, 1, QStringLiteral("Body"));
      ASSERT_TRUE(picture.Drawn);
      double expected = reference.Number(r, m.column);
      // 9999 in the table marks a twilight that does not occur on that date. The picture must then
      // flag it, fall back to the midnight and say so in its label.
      const bool noNight = expected == 9999;
      EXPECT_EQ(picture.NoAstronomicalNight, noNight) << m.column;
      if (noNight) {
        ++fallbacks;
        expected = midnight;
        EXPECT_TRUE(picture.Label.contains(QStringLiteral("no astronomical night"))) << picture.Label.toStdString();
      }
      // The picture's moment is local and the reference universal time, so the zone is taken off
      // before the difference in days is turned into minutes.
      const double minutes = std::fabs(picture.MomentLocalJD - zone / 24 - expected) * 1440;
      EXPECT_LT(minutes, 5) << m.column;
      worst = std::max(worst, minutes);
      EXPECT_TRUE(picture.Label.startsWith(astro::JdToText(picture.MomentLocalJD)));
    }
  }
  // Makes sure the fallback was really exercised; one date without a night can give two, for dawn
  // and for dusk.
  EXPECT_GE(fallbacks, 2);
  ::testing::Test::RecordProperty("worst_minutes", std::to_string(worst));
}

}  // namespace
