// The all-sky view's geometry: the projection's cases and limits, the full
// sky against PyEphem, the user coordinates of both layouts and surfaces,
// and the nearest bright star of a view point.
#include "skyview_fixture.h"

#include "astro/oracle_table.h"
#include "skyview/sky_projection.h"
#include "timeplots/horizontal_sample.h"

#include <cmath>

namespace skyviewtest {
namespace {

using skyview::HorizontalToView;
using skyview::SkySurface;
using skyview::SkyViewFrame;
using skyview::ViewPoint;

constexpr double kDeg = 0.017453292519943295;

SkyViewFrame FullSkyFrame() {
  skyview::SkyViewControls controls;
  controls.FullSky = true;
  return skyview::MakeSkyViewFrame(controls, SkySurface::MapWindow);
}

SkyViewFrame QuadrantFrame(float azimuth, float altitude) {
  core::HorizonAzimuth = azimuth;
  core::HorizonAltitude = altitude;
  return skyview::MakeSkyViewFrame(skyview::SkyViewControls{}, SkySurface::MapWindow);
}

class SkyProjectionTest : public SkyViewTest {};

// The reference table of places in the full sky and in the quadrant "E".
TEST_F(SkyProjectionTest, PlacesLandWhereTheViewShowsThem) {
  struct Case {
    const char* What;
    bool FullSky;
    float Azimuth;  // HorizonAzimuth of a quadrant
    float A;        // azimuth from the south, westward
    float H;
    float X;
    float Y;
  };
  const Case cases[] = {
      {"due south at 30", true, 0, 0, 30, 0, 30},
      {"due west on the horizon", true, 0, 90, 0, 90, 0.001f},
      {"due east on the horizon", true, 0, 270, 0, -90, 0.001f},
      {"due north at 20", true, 0, 180, 20, 180, 20},
      {"relative azimuth 181", true, 0, 181, 10, -179, 10},
      {"the zenith", true, 0, 0, 90, 0, 89.99f},
      {"just below the horizon", true, 0, 30, -0.0001f, 30, -0.001f},
      {"quadrant E, due east at 20", false, 90, 270, 20, 0, 20 - 25},
      {"quadrant E, due east on the horizon", false, 90, 270, 0, 0, -25},
      {"quadrant N, due north at 40", false, 180, 180, 40, 0, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const SkyViewFrame frame = c.FullSky ? FullSkyFrame() : QuadrantFrame(c.Azimuth, 5);
    const ViewPoint p = HorizontalToView(frame, c.A + frame.Azimuth, c.H);
    EXPECT_NEAR(std::fabs(p.X) == 180 ? 180 : p.X, c.X, 1e-3);
    EXPECT_NEAR(p.Y, c.Y, 2e-3);
  }
  // A point exactly on the horizon is treated as +0.001.
  EXPECT_FLOAT_EQ(HorizontalToView(FullSkyFrame(), 10, 0).Altitude, 0.001f);
  // A full-sky frame leaves its direction and tilt behind.
  EXPECT_EQ(core::HorizonAzimuth, 0);
  EXPECT_EQ(core::HorizonAltitude, -12);
}

// Over a grid of frame bases: along the view's middle y = h + L, and the
// horizon points at relative azimuths -90 and +90 stay at y 0 with x -90
// and 90.
TEST_F(SkyProjectionTest, TheTiltedFrameKeepsItsMiddleAndItsSidePoints) {
  for (float altitude : {-40.0f, -12.0f, 5.0f, 30.0f, 65.0f}) {
    const SkyViewFrame frame = QuadrantFrame(0, altitude);
    const float base = altitude - 30;
    for (float h = -80; h <= 80; h += 10) {
      if (std::fabs(h + base) >= 89) continue;
      SCOPED_TRACE(testing::Message() << "L " << base << " h " << h);
      const ViewPoint middle = HorizontalToView(frame, 0, h);
      EXPECT_NEAR(middle.X, 0, 1e-3);
      EXPECT_NEAR(middle.Y, h + base, 2e-3);
    }
    for (float side : {-90.0f, 90.0f}) {
      const ViewPoint p = HorizontalToView(frame, side, 0);
      EXPECT_NEAR(p.Y, 0, 2e-3);
      EXPECT_NEAR(p.X, side, 2e-3);
    }
  }
}

// The singular points take limit values: no NaN reaches the surface.
TEST_F(SkyProjectionTest, SingularPointsTakeLimitValues) {
  // The frame's x denominator d and y's argument u: frames made singular on
  // purpose.
  SkyViewFrame flat;
  flat.SinTilt = 0;
  flat.CosTilt = 0;  // d = 0 and u = 0 everywhere
  EXPECT_EQ(HorizontalToView(flat, 30, 10).X, 90);
  EXPECT_EQ(HorizontalToView(flat, -30, 10).X, -90);
  EXPECT_EQ(HorizontalToView(flat, -30, 10).Y, 0);
  SkyViewFrame steep;
  steep.SinTilt = 1;
  steep.CosTilt = 1;  // u beyond 1
  EXPECT_EQ(HorizontalToView(steep, 0, 60).Y, 90);

  // The azimuth denominator q is exactly 0 on the equator for a place on the
  // celestial equator: the azimuth is 90 or 270 by the sign of sin H.
  SkyViewFrame frame;  // full-sky geometry, identity precession
  frame.SinLatitude = 0;
  frame.CosLatitude = 1;
  frame.SiderealDegrees = 90;  // H = 90 for ra 0
  EXPECT_NEAR(skyview::EquatorialToView(frame, 0, 0).X, 90, 1e-3);
  frame.SiderealDegrees = 270;
  EXPECT_NEAR(skyview::EquatorialToView(frame, 0, 0).X, -90, 1e-3);
  // s is exactly 1 at the pole for the pole: the altitude is 90 (drawn at
  // 89.99).
  frame.SinLatitude = 1;
  frame.CosLatitude = 0;
  const ViewPoint pole = skyview::EquatorialToView(frame, 3, 90);
  EXPECT_FLOAT_EQ(pole.Altitude, 89.99f);
  EXPECT_FALSE(std::isnan(pole.X));
}

// The user coordinates of both layouts on both surfaces, X from the
// surface's outer width and height.
TEST_F(SkyProjectionTest, UserCoordinatesFollowTheLayoutAndTheSurface) {
  struct Case {
    bool FullSky;
    SkySurface Surface;
    double Ratio;  // outer width / (C x outer height)
    skyview::SkyUserScale Scale;
  };
  const Case cases[] = {
      {true, SkySurface::MapWindow, 1.7, {-180, 90, 360, -180}},
      {true, SkySurface::ToolboxPicture, 0.6, {-180, 90, 360, -180}},
      {false, SkySurface::ToolboxPicture, 1, {-110, 65, 220, -100}},
      {false, SkySurface::MapWindow, 1, {-100, 65, 200, -125}},
      {false, SkySurface::MapWindow, 2, {-200, 65, 400, -125}},
  };
  for (const Case& c : cases) {
    skyview::SkyViewControls controls;
    controls.FullSky = c.FullSky;
    const SkyViewFrame frame = skyview::MakeSkyViewFrame(controls, c.Surface);
    const double designed =
        c.Surface == SkySurface::MapWindow ? skyview::kMapWindowRatio : skyview::kToolboxPictureRatio;
    const double height = 480;
    const skyview::SkyUserScale s = skyview::UserScaleOf(frame, c.Surface, QSizeF(c.Ratio * designed * height, height));
    EXPECT_NEAR(s.Left, c.Scale.Left, 1e-6);
    EXPECT_NEAR(s.Top, c.Scale.Top, 1e-6);
    EXPECT_NEAR(s.Width, c.Scale.Width, 1e-6);
    EXPECT_NEAR(s.Height, c.Scale.Height, 1e-6);
  }
}

// The quantities of a drawing by layout, surface and zoom bar.
TEST_F(SkyProjectionTest, DrawingQuantitiesFollowTheControls) {
  struct Case {
    bool FullSky;
    int Bar;
    SkySurface Surface;
    float HalfSpan;
    float StarLimit;
    float SymbolScale;
  };
  const Case cases[] = {
      {true, 10, SkySurface::MapWindow, 90, 5.0f, 18},
      {true, 10, SkySurface::ToolboxPicture, 90, 5.0f, 54},
      {false, 10, SkySurface::ToolboxPicture, 50, 6.5f, 36},
      {false, 30, SkySurface::MapWindow, 500.0f / 30, 6.5f, 18},
      {false, 0, SkySurface::MapWindow, 50, 6.5f, 18},  // a bar outside 10..30 counts as 10
  };
  for (const Case& c : cases) {
    core::HorizonAltitude = 5;
    const SkyViewFrame frame = skyview::MakeSkyViewFrame(skyview::SkyViewControls{c.FullSky, c.Bar}, c.Surface);
    EXPECT_FLOAT_EQ(frame.HalfSpan, c.HalfSpan);
    EXPECT_FLOAT_EQ(frame.StarLimit, c.StarLimit);
    EXPECT_FLOAT_EQ(frame.SymbolScale, c.SymbolScale);
    EXPECT_FLOAT_EQ(frame.FrameBase, c.FullSky ? 0 : -25);
  }
}

// The full-sky x and y of 50 places with |dec| <= 70 at three sites and
// three dates equal PyEphem's azimuth from the south and altitude (pressure
// 0) within 1'; the azimuth along the horizon (times cos h) below 80
// degrees of altitude. Without the precession to the date the 2025 places
// are off by more than 15'.
TEST_F(SkyProjectionTest, FullSkyMatchesPyEphem) {
  const oracle::Table table("sky_view_places.csv");
  ASSERT_EQ(table.RowCount(), 450u);
  double worstUnprecessed = 0;
  for (std::size_t row = 0; row < table.RowCount(); ++row) {
    SCOPED_TRACE(table.Text(row, "site") + " " + table.Text(row, "jd") + " " + table.Text(row, "ra_h"));
    core::SiteLatitude = static_cast<float>(table.Number(row, "lat_deg"));
    core::SiteLongitude = static_cast<float>(table.Number(row, "site_west_deg"));
    const double jd = table.Number(row, "jd");
    astro::CurrentJulianDay = jd;
    astro::GreenwichSiderealTime = timeplots::GreenwichSiderealTimeHours(jd);
    SkyViewFrame frame = FullSkyFrame();
    const auto ra = static_cast<float>(table.Number(row, "ra_h"));
    const auto dec = static_cast<float>(table.Number(row, "dec_deg"));
    const double az = table.Number(row, "az_south_deg");
    const double alt = table.Number(row, "alt_deg");
    const ViewPoint p = skyview::EquatorialToView(frame, ra, dec);
    EXPECT_LT(std::fabs(p.Y - alt) * 60, 1.0);
    if (alt < 80) {
      EXPECT_LT(std::fabs(oracle::AngleDifference(p.X, az)) * std::cos(alt * kDeg) * 60, 1.0);
    }
    if (jd > 2460000 && jd < 2461000) {
      frame.ToDate = astro::PrecessionMatrix{};
      const ViewPoint j2000 = skyview::EquatorialToView(frame, ra, dec);
      worstUnprecessed = std::max(worstUnprecessed, std::fabs(j2000.Y - alt) * 60);
      if (alt < 80) {
        worstUnprecessed = std::max(
            worstUnprecessed, std::fabs(oracle::AngleDifference(j2000.X, az)) * std::cos(alt * kDeg) * 60);
      }
    }
  }
  EXPECT_GT(worstUnprecessed, 15) << "the check would not catch a J2000 place against the time of date";
}

// NearestHorizonObject: the nearest by the squared distance in the view,
// below the horizon and faint stars included, the first of equal distances,
// the last entry never; with "Full Sky!!!" the direction 0 and tilt -12.
TEST_F(SkyProjectionTest, NearestStarOfAViewPoint) {
  core::SiteLatitude = 40;
  astro::GreenwichSiderealTime = 6;
  const std::vector<chart::BrightStar> stars = {
      {6, 20, 1.0f}, {18, -30, 9.0f}, {6, 20, 2.0f}, {2, 60, 3.0f}, {12, 0, 1.0f}};
  const SkyViewFrame frame = FullSkyFrame();
  const auto at = [&](int i) { return skyview::EquatorialToView(frame, stars[i].Ra, stars[i].Dec); };
  ASSERT_LT(at(1).Y, 0);  // star 1 is below the horizon
  struct Case {
    const char* What;
    float X, Y;
    int Star;
  };
  const Case cases[] = {
      {"on star 3", at(3).X, at(3).Y, 3},
      {"near star 1, below the horizon and faint", at(1).X + 1, at(1).Y - 1, 1},
      {"on star 0 and its twin 2: the first", at(0).X, at(0).Y, 0},
      {"on the last entry, which is not visited", at(4).X, at(4).Y, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    core::HorizonAzimuth = 45;
    core::HorizonAltitude = 20;
    const int found = skyview::NearestHorizonStar(stars, true, c.X, c.Y);
    if (c.Star >= 0) {
      EXPECT_EQ(found, c.Star);
    } else {
      EXPECT_NE(found, 4);
      EXPECT_GE(found, 0);
    }
    EXPECT_EQ(core::HorizonAzimuth, 0);
    EXPECT_EQ(core::HorizonAltitude, -12);
  }
  float ra = 1.5f;
  float dec = -2.5f;
  skyview::NearestHorizonObject(stars, true, at(3).X, at(3).Y, ra, dec);
  EXPECT_EQ(ra, 2);
  EXPECT_EQ(dec, 60);
  // No star visited: the position stays.
  ra = 1.5f;
  skyview::NearestHorizonObject({{3, 3, 3}}, false, 0, 0, ra, dec);
  EXPECT_EQ(ra, 1.5f);
  // A quadrant keeps the direction and the tilt.
  core::HorizonAzimuth = 90;
  core::HorizonAltitude = 5;
  skyview::NearestHorizonStar(stars, false, 0, 0);
  EXPECT_EQ(core::HorizonAzimuth, 90);
  EXPECT_EQ(core::HorizonAltitude, 5);
}

}  // namespace
}  // namespace skyviewtest
