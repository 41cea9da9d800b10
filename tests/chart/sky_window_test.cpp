#include "chart/sky_window.h"
#include "chart/current_state.h"

#include "astro/chart_projection.h"
#include "chart/field_frames.h"
#include "chart_fixture.h"

#include <gtest/gtest.h>

#include "support/erfa_places.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace {

using charttest::ChartTest;
using platform::RecordingSurface;

using charttest::State;

// Angular distance in degrees between two places (hours, degrees).
double WindowSeparation(double ra1, double dec1, double ra2, double dec2) {
  const double r = std::numbers::pi / 180;
  const double c = std::sin(dec1 * r) * std::sin(dec2 * r) +
                   std::cos(dec1 * r) * std::cos(dec2 * r) * std::cos((ra1 - ra2) * 15 * r);
  return std::acos(std::fmin(1.0, c)) / r;
}

void Centre(float ra, float dec) {
  State().CentreRA = ra;
  State().CentreDec = dec;
  chart::PrepareProjection();
}

TEST_F(ChartTest, PrepareProjectionKeepsTheCentreOffThePolesAndTheEquator) {
  struct Case {
    float dec;
    float stored;
  };
  for (const Case c : {Case{90, 89.99f}, Case{-95, -89.99f}, Case{0.005f, 0.01f}, Case{-0.005f, -0.01f}, Case{0, 0},
                       Case{45, 45}}) {
    SCOPED_TRACE(c.dec);
    Centre(6, c.dec);
    EXPECT_FLOAT_EQ(State().CentreDec, c.stored);
    EXPECT_FLOAT_EQ(State().PoleDistance, 90 - c.stored);
    EXPECT_FLOAT_EQ(State().ProjectionRA, 18);
  }
}

TEST_F(ChartTest, ProjectPointEdgeCases) {
  chart::WorkingValues v;
  Centre(6, 30);
  float dec = 30;
  float x = 0;
  float y = 0;
  chart::ProjectPoint(v, 6, dec, x, y);
  EXPECT_NEAR(x, 180, 1e-4);
  EXPECT_NEAR(y, 0, 1e-4);
  dec = 31;
  chart::ProjectPoint(v, 6, dec, x, y);
  EXPECT_NEAR(x, 180, 1e-4);
  EXPECT_NEAR(y, 1, 1e-4);

  // East (larger RA) is left, north up; mirrored charts swap them.
  dec = 30;
  chart::ProjectPoint(v, 6.2f, dec, x, y);
  EXPECT_LT(x, 180);
  v.FlipH = 1;
  chart::ProjectPoint(v, 6.2f, dec, x, y);
  EXPECT_GT(x, 180);
  v.FlipV = 1;
  dec = 31;
  chart::ProjectPoint(v, 6, dec, x, y);
  EXPECT_NEAR(y, -1, 1e-4);

  // The clamps are written back into the caller's Dec.
  Centre(6, 0);
  v = {};
  dec = 0;
  chart::ProjectPoint(v, 6, dec, x, y);
  EXPECT_FLOAT_EQ(dec, 0.001f);
  EXPECT_NEAR(x, 180, 1e-4);
  EXPECT_NEAR(y, 0.001, 1e-4);  // the projection's 0.0174533 adds 4e-5 here
  dec = -0.0005f;
  chart::ProjectPoint(v, 6, dec, x, y);
  EXPECT_FLOAT_EQ(dec, -0.001f);

  // A quarter turn takes (181, 0) to (180, 1) (the unprojection clamps y to
  // 0.001, which turns into x 179.999).
  Centre(6, 30);
  float raDegrees = 0;
  float skyDec = 0;
  chart::UnprojectPoint(181, 0, raDegrees, skyDec);
  v.ChartRotation = 90;
  chart::ProjectPoint(v, raDegrees / 15, skyDec, x, y);
  EXPECT_NEAR(x, 180, 2e-3);
  EXPECT_NEAR(y, 1, 1e-3);
}

TEST_F(ChartTest, ZenithAngleIsTheParallacticAngle) {
  core::ChartState s;
  s.CentreRA = 5;
  // Denominator exactly 0 (site and centre on the equator).
  s.CentreDec = 0;
  EXPECT_FLOAT_EQ(chart::ComputeZenithAngle(s, 7, std::nullopt, 0), 180);
  // On the meridian, north of the zenith's denominator: 360, kept at 360.
  s.CentreDec = 10;
  EXPECT_FLOAT_EQ(chart::ComputeZenithAngle(s, 5, std::nullopt, 40), 360);
  // Meeus (14.1): tan q = sin H / (tan phi cos delta - sin delta cos H).
  for (const double lst : {1.0, 7.5, 13.0, 20.0}) {
    for (const float latitude : {-33.0f, 40.0f, 60.0f}) {
      SCOPED_TRACE(std::to_string(lst) + " " + std::to_string(latitude));
      const double r = std::numbers::pi / 180;
      const double h = (lst - s.CentreRA) * 15 * r;
      double q = std::atan2(std::sin(h), std::tan(latitude * r) * std::cos(s.CentreDec * r) -
                                             std::sin(s.CentreDec * r) * std::cos(h)) / r;
      if (q <= 0) {
        q += 360;
      }
      EXPECT_NEAR(chart::ComputeZenithAngle(s, lst, std::nullopt, latitude), q, 1e-3);
    }
  }
}

#ifdef ORVANTIX_HAVE_ERFA
// Far from 2000 the J2000 centre meets the sidereal time of date as its place
// of date: the angle is ERFA's parallactic angle of the precessed place.
TEST_F(ChartTest, ZenithAngleUsesThePlaceOfDate) {
  const double r = std::numbers::pi / 180;
  const double jd = 2480661.5;  // 2079 December 31
  core::ChartState s;
  for (const double ra : {2.0, 9.5, 17.25}) {
    for (const double dec : {-40.0, 5.0, 70.0}) {
      for (const double lst : {1.0, 13.0}) {
        SCOPED_TRACE(testing::Message() << ra << " " << dec << " " << lst);
        s.CentreRA = static_cast<float>(ra);
        s.CentreDec = static_cast<float>(dec);
        double raOfDate = 0;
        double decOfDate = 0;
        testsupport::ErfaPlaceOfDate(jd, ra * 15 * r, dec * r, raOfDate, decOfDate);
        const double q = eraHd2pa(lst * 15 * r - raOfDate, decOfDate, 45 * r) / r;
        EXPECT_NEAR(std::remainder(chart::ComputeZenithAngle(s, lst, jd, 45) - q, 360.0), 0, 0.01);
      }
    }
  }
}

// On the drawn main map the centre cross's tick points to the zenith, and
// "Zenith up" turns the chart by the same angle. In 2100 both follow ERFA's
// parallactic angle of the centre's place of date, which here lies well away
// from that of the J2000 place.
TEST_F(ChartTest, DrawnMainMapTurnsToTheZenithOfDate) {
  const double r = std::numbers::pi / 180;
  const double jd = 2488069.5;  // 2100 January 1, 0h UT
  const double lst = 9;
  const double latitude = 50;
  State().CentreRA = 6;
  State().CentreDec = 75;
  State().FieldOfView = 10;
  astro::CurrentJulianDay = jd;
  astro::LocalSiderealTime = lst;
  core::SiteLatitude = static_cast<float>(latitude);
  double raOfDate = 0;
  double decOfDate = 0;
  testsupport::ErfaPlaceOfDate(jd, 6 * 15 * r, 75 * r, raOfDate, decOfDate);
  const double q = eraHd2pa(lst * 15 * r - raOfDate, decOfDate, latitude * r) / r;
  const double qOfJ2000Place = eraHd2pa((lst - 6) * 15 * r, 75 * r, latitude * r) / r;
  ASSERT_GT(std::fabs(std::remainder(q - qOfJ2000Place, 360.0)), 1);

  chart::RenderOptions options;
  options.PlotFieldCircles = 1;  // "Plot circles"
  options.FieldCirclesText = QStringLiteral("1");
  const core::ColourTable colours = charttest::DistinctColours();
  const platform::Colour crossColour = colours[chart::kFirstCircleColour];
  RecordingSurface surface(800, 600);
  ASSERT_TRUE(chart::DrawChart(chart::kMainMapMode, colours, surface, MapOwner(), options).Drawn);
  // The tick runs from the 1-degree circle (radius 0.5) out to 0.625. North
  // is up and east left, so the position angle from north through east is
  // the tick's angle from +x less 90 degrees.
  int ticks = 0;
  for (const platform::SurfacePrimitive& p : surface.Primitives()) {
    if (p.Kind != platform::PrimitiveKind::Line || p.Ink != crossColour) continue;
    if (std::fabs(std::hypot(p.X1 - 180, p.Y1) - 0.5) > 1e-4) continue;
    if (std::fabs(std::hypot(p.X2 - 180, p.Y2) - 0.625) > 1e-4) continue;
    ++ticks;
    const double tick = std::atan2(p.Y2 - p.Y1, p.X2 - p.X1) / r - 90;
    EXPECT_NEAR(std::remainder(tick - q, 360.0), 0, 0.01);
  }
  EXPECT_EQ(ticks, 1);

  core::CurrentDisplayOptions.Zenith = 1;
  State().RedrawEnabled = -1;
  const chart::ChartDrawing turned = chart::DrawChart(chart::kMainMapMode, colours, surface, MapOwner(), options);
  EXPECT_NEAR(std::remainder(turned.Values.ChartRotation + q, 360.0), 0, 0.01);
}
#endif

chart::ChartDrawing DrawPictureChart(int width, int height) {
  RecordingSurface surface(width, height);
  State().RedrawEnabled = -1;
  return chart::DrawChart(chart::kViewerChartMode, core::ScreenColours, surface, {});
}

TEST_F(ChartTest, SkyWindowStraddlingZeroHours) {
  State().CentreRA = 0.1f;
  State().CentreDec = 0;
  State().FieldOfView = 10;
  chart::ChartDrawing drawing = DrawPictureChart(800, 600);
  chart::SkyWindow w = drawing.Values.Window;
  EXPECT_FLOAT_EQ(w.RaLow, -0.5f);
  EXPECT_FLOAT_EQ(w.RaHigh, 0.75f);
  EXPECT_FLOAT_EQ(w.DecLow, -7.5f);
  EXPECT_FLOAT_EQ(w.DecHigh, 7.5f);
  EXPECT_EQ(w.PoleInWindow, 0);
  // The left corner on the equator side: bottom-left, east of the centre.
  EXPECT_NEAR(drawing.Values.GridLabelRa, 0.1 + 20.0 / 3 / 15, 0.01);

  // The other side of 0 h: the left edge passes 24 h.
  State().CentreRA = 23.9f;
  State().CentreDec = 0;
  drawing = DrawPictureChart(800, 600);
  w = drawing.Values.Window;
  EXPECT_FLOAT_EQ(w.RaLow, 23.25f);
  EXPECT_FLOAT_EQ(w.RaHigh, 24.5f);
}

TEST_F(ChartTest, SkyWindowsHoldingAPole) {
  struct Case {
    float dec;
    float field;
    float rotation;
    int16_t pole;
  };
  for (const Case c : {Case{85, 20, 0, 1}, Case{85, 20, 40, 1}, Case{-80, 30, 0, -1}, Case{-80, 30, 120, -1},
                       Case{60, 20, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.dec) + " " + std::to_string(c.rotation));
    State().CentreRA = 3;
    State().CentreDec = c.dec;
    State().FieldOfView = c.field;
    State().MapRotation = c.rotation;
    RecordingSurface surface(800, 600);
    State().RedrawEnabled = -1;
    const chart::SkyWindow w = chart::DrawChart(chart::kFinderMode, core::ScreenColours, surface, {}).Values.Window;
    EXPECT_EQ(w.PoleInWindow, c.pole);
    if (c.pole == 1) {
      EXPECT_FLOAT_EQ(w.RaLow, 0);
      EXPECT_FLOAT_EQ(w.RaHigh, 24);
      EXPECT_FLOAT_EQ(w.DecHigh, 90);
      EXPECT_LE(w.DecLow, c.dec - c.field / 2);
      EXPECT_EQ(std::fmod(w.DecLow, 3.75f), 0);
    } else if (c.pole == -1) {
      EXPECT_FLOAT_EQ(w.RaLow, 0);
      EXPECT_FLOAT_EQ(w.RaHigh, 24);
      EXPECT_FLOAT_EQ(w.DecLow, -90);
      EXPECT_GE(w.DecHigh, c.dec + c.field / 2);
    } else {
      EXPECT_LT(w.RaHigh - w.RaLow, 24);
      EXPECT_LT(w.DecHigh, 90);
    }
  }
}

TEST_F(ChartTest, SkyWindowCellsAlwaysAddOneAboveTheMaximum) {
  chart::WorkingValues frame;
  frame.XMin = 170;
  frame.XMax = 190;
  frame.YMin = -5;
  frame.YMax = 5;
  const std::array<chart::SkySample, 6> samples = {
      {{6.0f, 20}, {6.0f, 30}, {5.0f, 20}, {5.0f, 30}, {5.5f, 20}, {5.5f, 30}}};
  const chart::SkyWindow w = chart::ComputeChartRaDecBounds(samples, 180, 500, 180, -500, frame);
  EXPECT_FLOAT_EQ(w.RaLow, 5.0f);
  EXPECT_FLOAT_EQ(w.RaHigh, 6.25f);
  EXPECT_FLOAT_EQ(w.DecLow, 18.75f);
  EXPECT_FLOAT_EQ(w.DecHigh, 33.75f);
  EXPECT_EQ(w.PoleInWindow, 0);
}

// A point mapped onto the chart of a drawing and back through the drawing's
// own orientation, whatever mirrors the display options hold.
TEST_F(ChartTest, ChartPointToSkyUndoesTheDrawingsOrientation) {
  Centre(10, 40);
  for (int16_t flipH : {0, 1}) {
    for (int16_t flipV : {0, 1}) {
      for (int16_t shownH : {0, 1}) {
        for (int16_t shownV : {0, 1}) {
          for (float rotation : {0.0f, 33.6f, 250.0f}) {
            SCOPED_TRACE(std::to_string(flipH) + std::to_string(flipV) + std::to_string(shownH) +
                         std::to_string(shownV) + " " + std::to_string(rotation));
            core::CurrentDisplayOptions.FlipH = shownH;
            core::CurrentDisplayOptions.FlipV = shownV;
            chart::WorkingValues v;
            v.FlipH = flipH;
            v.FlipV = flipV;
            v.ChartRotation = rotation;
            float dec = 43.5f;
            float x = 0;
            float y = 0;
            chart::ProjectPoint(v, 10.4f, dec, x, y);
            float ra = 0;
            float back = 0;
            chart::ChartPointToSky(v, x, y, ra, back);
            EXPECT_LT(WindowSeparation(ra, back, 10.4, 43.5), 2e-3);
          }
        }
      }
    }
  }
}

// The main map's plotted objects map back to their sky positions through the
// map window's conversion of a click, for every mirror, rotation and zenith
// setting.
TEST_F(ChartTest, PickRoundTripForEveryOrientation) {
  struct Place {
    float Ra;
    float Dec;
  };
  const Place places[] = {{13.5f, 47.2f}, {13.9f, 44.0f}, {12.95f, 50.6f}, {13.4f, 48.9f}, {13.65f, 45.3f}};
  State().CentreRA = 13.5f;
  State().CentreDec = 47.2f;
  State().FieldOfView = 12;
  core::SiteLatitude = 40;
  astro::LocalSiderealTime = 16.25;
  chart::Layers().DeepSkyPass = [&places](chart::DrawingContext& d) {
    int record = 0;
    for (const Place& place : places) {
      float dec = place.Dec;
      float x = 0;
      float y = 0;
      chart::ProjectPoint(d.Values, place.Ra, dec, x, y);
      if (chart::PlottedObjectGuard(d, chart::PlottedSource::DeepSky) == chart::AppendDecision::Append) {
        chart::AppendPlottedObject(7, 0, ++record, x, y);
      }
    }
  };
  for (int16_t flipH : {0, 1}) {
    for (int16_t flipV : {0, 1}) {
      for (int16_t zenith : {0, 1}) {
        for (float rotation : {0.0f, 33.6f, 250.0f}) {
          SCOPED_TRACE(std::to_string(flipH) + std::to_string(flipV) + std::to_string(zenith) + " " +
                       std::to_string(rotation));
          core::CurrentDisplayOptions = {flipH, flipV, zenith};
          State().MapRotation = rotation;
          State().RedrawEnabled = -1;
          RecordingSurface surface(800, 600);
          const chart::ChartDrawing drawing =
              chart::DrawChart(chart::kMainMapMode, core::ScreenColours, surface, MapOwner());
          if (zenith == 1) {
            EXPECT_NE(State().ZenithAngle, 0);
            EXPECT_NEAR(drawing.Values.ChartRotation, 360 - State().ZenithAngle, 1e-4);
          }
          ASSERT_EQ(chart::PlottedCount, 5);
          for (int k = 0; k < 5; ++k) {
            const chart::PlottedObject& entry = chart::PlottedObjects[static_cast<std::size_t>(k)];
            EXPECT_EQ(entry.RecordNumber, k + 1);
            EXPECT_EQ(entry.DatabaseCode, 7);
            float ra = 0;
            float dec = 0;
            astro::ChartToEquatorial(entry.ChartX, entry.ChartY, ra, dec, core::CurrentChartState);
            EXPECT_LT(WindowSeparation(ra, dec, places[k].Ra, places[k].Dec), 2e-3) << "entry " << k;
          }
        }
      }
    }
  }
}

}  // namespace
