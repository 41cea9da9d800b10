// The horizon editor's picture: the view's azimuths, the places of the sky
// against PyEphem, the backdrop's figures, stars, labels and tint, and the
// overlay of the nodes.
#include "skyview_fixture.h"

#include "astro/oracle_table.h"
#include "astro/sidereal_time.h"
#include "platform/recording_surface.h"
#include "skyview/editor_sky.h"

#include <QStringList>

#include <cmath>
#include <vector>

namespace skyviewtest {
namespace {

using platform::PackColour;
using platform::PrimitiveKind;
using platform::RecordingSurface;
using platform::SurfacePrimitive;
using skyview::EditorSkyFrame;
using skyview::EditorSkyPlace;
using skyview::EditorView;

constexpr double kDegree = 0.017453292519943295;
// The window's picture: 12495 x 6150 twips.
const QSize kEditorPicture(833, 410);

// A frame without precession at a latitude and local sidereal time.
EditorSkyFrame EditorFrame(double latitude, double lst) {
  EditorSkyFrame frame;
  frame.Latitude = latitude;
  frame.LocalSidereal = lst;
  return frame;
}

// The equatorial place (ra hours, dec degrees) that a frame without
// precession shows at an azimuth from the south and an altitude.
chart::BrightStar EditorPlaceAt(const EditorSkyFrame& frame, double azimuth, double altitude, float magnitude = 1) {
  const double p = frame.Latitude * kDegree;
  const double a = azimuth * kDegree;
  const double h = altitude * kDegree;
  const double sinDec = std::sin(p) * std::sin(h) - std::cos(p) * std::cos(h) * std::cos(a);
  const double dec = std::asin(sinDec);
  const double hourAngle = std::atan2(std::cos(h) * std::sin(a),
                                      std::sin(h) * std::cos(p) + std::cos(h) * std::sin(p) * std::cos(a));
  double ra = frame.LocalSidereal - hourAngle / kDegree / 15;
  ra = std::fmod(ra + 48, 24);
  return {static_cast<float>(ra), static_cast<float>(dec / kDegree), magnitude};
}

std::vector<SurfacePrimitive> PrimitivesOf(const RecordingSurface& surface, PrimitiveKind kind, platform::Colour ink) {
  std::vector<SurfacePrimitive> found;
  for (const SurfacePrimitive& p : surface.Primitives()) {
    if (p.Kind == kind && p.Ink == ink) found.push_back(p);
  }
  return found;
}

class EditorSkyTest : public SkyViewTest {};

// The left edge and span for centres across the scroll bar's range: the
// span follows the picture's proportions, the edges stay within -180 .. 180.
TEST_F(EditorSkyTest, TheViewSpansSeventyDegreesTimesTheProportions) {
  struct Case {
    float Centre;
    double Left, Right;
  };
  const double span = 70.0 * 833 / 410;
  const Case cases[] = {
      {0, -span / 2, span / 2},
      {-109, -180, -180 + span},  // about -37.8
      {109, 180 - span, 180},     // about +37.8
      {-100, -100 - span / 2, -100 + span / 2},
      {-120, -180, -180 + span},
      {30, 30 - span / 2, 30 + span / 2},
  };
  EXPECT_NEAR(span, 142.2, 0.05);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Centre);
    const EditorView view = skyview::EditorViewOf(c.Centre, kEditorPicture);
    EXPECT_NEAR(view.Left, c.Left, 1e-9);
    EXPECT_NEAR(view.Left + view.Span, c.Right, 1e-9);
  }
  EXPECT_NEAR(skyview::EditorViewOf(109, kEditorPicture).Left, 37.8, 0.05);
  EXPECT_NEAR(skyview::EditorViewOf(-109, kEditorPicture).Left + span, -37.8, 0.05);
}

// The backdrop's stars are where PyEphem puts them (pressure 0, its universal
// time our Julian day, the places J2000 without proper motion): within 1' in
// altitude and along the horizon, below 80 degrees. Without the precession
// to the date the 2025 places are off by more than 15'.
TEST_F(EditorSkyTest, BrightStarPlacesMatchPyEphem) {
  const oracle::Table table("editor_sky_places.csv");
  ASSERT_EQ(table.RowCount(), 216u);
  double worst = 0;
  double worstUnprecessed = 0;
  for (std::size_t row = 0; row < table.RowCount(); ++row) {
    SCOPED_TRACE(table.Text(row, "site") + " " + table.Text(row, "jd") + " " + table.Text(row, "star"));
    const double jd = table.Number(row, "jd");
    core::SiteLatitude = static_cast<float>(table.Number(row, "lat_deg"));
    astro::CurrentJulianDay = jd;
    astro::LocalSiderealTime = astro::SiderealTimesAt(jd, table.Number(row, "site_west_deg"), 0).LocalSiderealTime;
    EditorSkyFrame frame = skyview::MakeEditorSkyFrame();
    const auto ra = static_cast<float>(table.Number(row, "ra_h"));
    const auto dec = static_cast<float>(table.Number(row, "dec_deg"));
    const double az = table.Number(row, "az_south_deg");
    const double alt = table.Number(row, "alt_deg");
    if (alt >= 80) continue;
    const EditorSkyPlace p = skyview::EquatorialToEditor(frame, ra, dec);
    const double error = std::max(std::fabs(p.Altitude - alt),
                                  std::fabs(oracle::AngleDifference(p.Azimuth, az)) * std::cos(alt * kDegree)) * 60;
    EXPECT_LT(error, 1.0);
    worst = std::max(worst, error);
    if (jd > 2460000 && jd < 2461000) {
      frame.ToDate = astro::PrecessionMatrix{};
      const EditorSkyPlace j2000 = skyview::EquatorialToEditor(frame, ra, dec);
      worstUnprecessed =
          std::max({worstUnprecessed, std::fabs(j2000.Altitude - alt) * 60,
                    std::fabs(oracle::AngleDifference(j2000.Azimuth, az)) * std::cos(alt * kDegree) * 60});
    }
  }
  RecordProperty("worst_arcmin", std::to_string(worst));
  EXPECT_GT(worstUnprecessed, 15) << "the check would not catch a J2000 place against the time of date";
}

// Places at the edges of the conventions: the azimuth runs from the south
// toward the west and stays within -180 .. 180; the zenith gives 90.
TEST_F(EditorSkyTest, AzimuthsRunFromTheSouthTowardTheWest) {
  const EditorSkyFrame frame = EditorFrame(40, 6);
  struct Case {
    double Azimuth, Altitude;
  };
  const Case cases[] = {{0, 20}, {90, 10}, {-90, 10}, {170, 5}, {-170, 5}, {45, -30}, {-135, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Azimuth);
    const chart::BrightStar star = EditorPlaceAt(frame, c.Azimuth, c.Altitude);
    const EditorSkyPlace p = skyview::EquatorialToEditor(frame, star.Ra, star.Dec);
    EXPECT_NEAR(p.Azimuth, c.Azimuth, 1e-3);
    EXPECT_NEAR(p.Altitude, c.Altitude, 1e-3);
  }
  const EditorSkyPlace zenith = skyview::EquatorialToEditor(frame, 6, 40);
  EXPECT_NEAR(zenith.Altitude, 90, 1e-3);
}

// A figure segment from azimuth 170 to -170 crosses the north: two short
// pieces, each from its end to the far side edge; a segment within the view
// is drawn three times, shifted by 0, -360 and +360.
TEST_F(EditorSkyTest, AFigureAcrossTheNorthIsTwoPiecesMeetingTheEdges) {
  const EditorSkyFrame frame = EditorFrame(40, 3);
  const chart::BrightStar west = EditorPlaceAt(frame, 170, 10);
  const chart::BrightStar east = EditorPlaceAt(frame, -170, 12);
  const chart::BrightStar south1 = EditorPlaceAt(frame, -20, 30);
  const chart::BrightStar south2 = EditorPlaceAt(frame, 10, 35);
  const std::vector<chart::FigureSegment> figures = {{west.Ra, west.Dec, east.Ra, east.Dec},
                                                     {south1.Ra, south1.Dec, south2.Ra, south2.Dec},
                                                     {0, 0, 0, 0}};  // the last slot is drawn too
  RecordingSurface surface(kEditorPicture.width(), kEditorPicture.height());
  skyview::DrawEditorBackdrop(surface, skyview::EditorViewOf(0, kEditorPicture), frame, figures, {}, 0);
  const std::vector<SurfacePrimitive> lines = PrimitivesOf(surface, PrimitiveKind::Line, core::ScreenColours[24]);
  ASSERT_EQ(lines.size(), 2u + 3u + 3u);
  struct Expected {
    double X1, Y1, X2, Y2;
  };
  const Expected pieces[] = {{-170, 12, -190, 10}, {190, 12, 170, 10}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(lines[i].X1, pieces[i].X1, 1e-3);
    EXPECT_NEAR(lines[i].Y1, pieces[i].Y1, 1e-3);
    EXPECT_NEAR(lines[i].X2, pieces[i].X2, 1e-3);
    EXPECT_NEAR(lines[i].Y2, pieces[i].Y2, 1e-3);
  }
  for (int k = 0; k < 3; ++k) {
    const double shift = std::array<double, 3>{0, -360, 360}[k];
    EXPECT_NEAR(lines[2 + k].X1, -20 + shift, 1e-3);
    EXPECT_NEAR(lines[2 + k].X2, 10 + shift, 1e-3);
  }
}

// Stars brighter than 6.5 are drawn, filled in colour 17 with a grey
// outline, of radius u (1 + 1.5 s), s = 6.5 - m + offset - 1 but at least
// 0.5, u = 70 / the picture's width; below the horizon too.
TEST_F(EditorSkyTest, StarsBelowMagnitudeSixAndAHalfWithTheirSizes) {
  const EditorSkyFrame frame = EditorFrame(40, 3);
  const double u = 70.0 / kEditorPicture.width();
  struct Case {
    float Magnitude;
    float Offset;
    double Radius;  // 0: not drawn
  };
  const Case cases[] = {
      {6.5F, 0, 0}, {6.49F, 0, u * 1.75}, {7, 0, 0}, {2.5F, 0, u * (1 + 1.5 * 3)},
      {-1.5F, 0, u * (1 + 1.5 * 7)}, {2.5F, 2, u * (1 + 1.5 * 5)}, {6, -3, u * 1.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Magnitude);
    const std::vector<chart::BrightStar> stars = {EditorPlaceAt(frame, 30, -5, c.Magnitude), {0, 0, 9}};
    RecordingSurface surface(kEditorPicture.width(), kEditorPicture.height());
    skyview::DrawEditorBackdrop(surface, skyview::EditorViewOf(0, kEditorPicture), frame, {}, stars, c.Offset);
    const std::vector<SurfacePrimitive> discs = PrimitivesOf(surface, PrimitiveKind::Circle, PackColour(80, 80, 80));
    if (c.Radius == 0) {
      EXPECT_TRUE(discs.empty());
      continue;
    }
    ASSERT_EQ(discs.size(), 1u);
    EXPECT_NEAR(discs[0].Radius, c.Radius, 1e-6);
    EXPECT_NEAR(discs[0].X1, 30, 1e-3);
    EXPECT_NEAR(discs[0].Y1, -5, 1e-3);
    EXPECT_EQ(discs[0].State.FillStyle, platform::kFillSolid);
    EXPECT_EQ(discs[0].State.FillColor, core::ScreenColours[17]);
  }
}

// The grid, the labels and the tint: the altitude labels at the view's left
// edge centred on their altitudes, the azimuth labels -157.5º .. 157.5º
// centred on their azimuths under NNE .. NNW, the norths at both ends, and
// last the tint of the band below the horizon in the merge mode.
TEST_F(EditorSkyTest, LabelsGridAndTheTintBelowTheHorizon) {
  RecordingSurface surface(kEditorPicture.width(), kEditorPicture.height());
  const EditorView view = skyview::EditorViewOf(-40, kEditorPicture);
  skyview::DrawEditorBackdrop(surface, view, EditorFrame(40, 3), {}, {}, 0);
  EXPECT_EQ(surface.ScaleLeft(), view.Left);
  EXPECT_EQ(surface.ScaleTop(), 60);
  EXPECT_EQ(surface.ScaleWidth(), view.Span);
  EXPECT_EQ(surface.ScaleHeight(), -70);

  const platform::Colour grid = core::ScreenColours[19];
  int solid = 0;
  int dotted = 0;
  for (const SurfacePrimitive& line : PrimitivesOf(surface, PrimitiveKind::Line, grid)) {
    (line.State.DrawStyle == platform::kDrawStyleDot ? dotted : solid)++;
  }
  EXPECT_EQ(solid, 9 + 4);
  EXPECT_EQ(dotted, 17 + 21);

  const std::vector<SurfacePrimitive> texts = surface.OfKind(PrimitiveKind::Text);
  QStringList printed;
  for (const SurfacePrimitive& t : texts) printed << t.Text;
  const QString deg = QStringLiteral("\u00BA");
  QStringList expected = {"0" + deg, "15" + deg, "30" + deg, "45" + deg, "N", "N", "-180" + deg, "+180" + deg};
  const QStringList compass = {"NNE", "NE", "ENE", "E", "ESE", "SE", "SSE", "S",
                               "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
  const QStringList azimuths = {"-157.5", "-135", "-112.5", "-90", "-67.5", "-45", "-22.5", "0",
                                "22.5",   "45",   "67.5",   "90",  "112.5", "135", "157.5"};
  for (int k = 0; k < 15; ++k) expected << azimuths[k] + deg << compass[k];
  EXPECT_EQ(printed, expected);

  for (int i = 0; i < 4; ++i) {
    const SurfacePrimitive& t = texts[static_cast<std::size_t>(i)];
    EXPECT_NEAR(t.X1, view.Left, 1e-9);
    const double height = surface.TextHeight(t.Text);  // negative: y grows upward
    EXPECT_NEAR(t.Y1 + height / 2, 15 * i, 1e-9) << "centred on its altitude";
    EXPECT_EQ(t.State.Font.Size, 12);
    EXPECT_TRUE(t.State.Font.Bold);
    EXPECT_EQ(t.Ink, PackColour(0, 255, 0));
  }
  EXPECT_NEAR(texts[4].X1, -180, 1e-9);
  EXPECT_NEAR(texts[5].X1 + surface.TextWidth(QStringLiteral("N")), 180, 1e-9);
  EXPECT_NEAR(texts[5].Y1, 60, 1e-9);
  EXPECT_NEAR(texts[6].X1, -180, 1e-9);
  EXPECT_NEAR(texts[6].Y1, 57, 1e-9);
  EXPECT_EQ(texts[6].State.Font.Size, 8);
  for (int k = 0; k < 15; ++k) {
    SCOPED_TRACE(k);
    const SurfacePrimitive& number = texts[static_cast<std::size_t>(8 + 2 * k)];
    const SurfacePrimitive& point = texts[static_cast<std::size_t>(9 + 2 * k)];
    surface.SetFontSize(number.State.Font.Size);
    const double a = -157.5 + 22.5 * k;
    EXPECT_NEAR(number.X1 + surface.TextWidth(number.Text) / 2, a, 1e-9);
    EXPECT_NEAR(number.Y1, 57, 1e-9);
    EXPECT_EQ(number.State.Font.Size, 8);
    surface.SetFontSize(point.State.Font.Size);
    EXPECT_NEAR(point.X1 + surface.TextWidth(point.Text) / 2, a, 1e-9);
    EXPECT_NEAR(point.Y1, 60, 1e-9);
    EXPECT_EQ(point.State.Font.Size, 12);
  }

  const SurfacePrimitive* tint = surface.Last(PrimitiveKind::FilledBox);
  ASSERT_NE(tint, nullptr);
  EXPECT_EQ(tint->Ink, PackColour(0, 0, 120));
  EXPECT_EQ(tint->State.DrawMode, platform::kDrawModeMergePen);
  EXPECT_EQ(std::min(tint->Y1, tint->Y2), -10);
  EXPECT_EQ(std::max(tint->Y1, tint->Y2), 0);
  EXPECT_EQ(surface.DrawMode(), platform::kDrawModeCopyPen);
  // The background first, in colour 15 over the whole sky.
  const std::vector<SurfacePrimitive> boxes = surface.OfKind(PrimitiveKind::FilledBox);
  EXPECT_EQ(boxes.front().Ink, core::ScreenColours[15]);
}

// The overlay: the polyline through the nodes in blue, 2 pixels wide, and an
// open red circle of 0.25 degree at each node; the pen is 1 pixel again
// afterwards.
TEST_F(EditorSkyTest, TheOverlayDrawsThePolylineAndTheNodeMarks) {
  skyview::HorizonProfileTable nodes;
  nodes.Count = 4;
  nodes.Nodes[0] = {-180, 5};
  nodes.Nodes[1] = {-30, 12};
  nodes.Nodes[2] = {40, 8};
  nodes.Nodes[3] = {180, 5};
  RecordingSurface surface(kEditorPicture.width(), kEditorPicture.height());
  skyview::SetEditorScale(surface, skyview::EditorViewOf(0, kEditorPicture));
  skyview::DrawEditorOverlay(surface, nodes);
  const std::vector<SurfacePrimitive> lines = surface.OfKind(PrimitiveKind::Line);
  const std::vector<SurfacePrimitive> marks = surface.OfKind(PrimitiveKind::Circle);
  ASSERT_EQ(lines.size(), 3u);
  ASSERT_EQ(marks.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[i].Ink, PackColour(0, 100, 255));
    EXPECT_EQ(lines[i].State.DrawWidth, 2);
    EXPECT_EQ(lines[i].X1, nodes.Nodes[i].Azimuth);
    EXPECT_EQ(lines[i].Y2, nodes.Nodes[i + 1].Altitude);
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(marks[i].Ink, PackColour(250, 0, 0));
    EXPECT_EQ(marks[i].Radius, 0.25);
    EXPECT_EQ(marks[i].State.FillStyle, platform::kFillTransparent);
    EXPECT_EQ(marks[i].X1, nodes.Nodes[i].Azimuth);
  }
  EXPECT_EQ(surface.DrawWidth(), 1);
  // An editor without nodes draws nothing.
  nodes.Count = -1;
  surface.ClearRecording();
  skyview::DrawEditorOverlay(surface, nodes);
  EXPECT_TRUE(surface.Primitives().empty());
}

}  // namespace
}  // namespace skyviewtest
