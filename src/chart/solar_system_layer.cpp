/*
 * Draws one solar system body per call: a disc with its name and, for the Moon, the outline of its
 * lit part. DrawSolarBody takes the place from the planet table, drops a body out of view, and
 * then lets FullTheoryPlace replace the place where UseFullTheories allows it. The resulting place
 * is stored, offered to the plotted objects and drawn. One index, the body number minus 1, serves
 * the look table here, the planet table and the stored bodies, so all three must keep the same
 * order.
 */
#include "chart/solar_system_layer.h"

#include "astro/angles.h"
#include "astro/chart_projection.h"
#include "astro/moon_ephemeris.h"
#include "astro/planet_ephemeris.h"
#include "astro/series_file.h"
#include "astro/sky_time.h"
#include "astro/vsop87.h"
#include "catalog/active_object.h"
#include "chart/chart_layers.h"
#include "chart/plotted_objects.h"
#include "chart/sky_window.h"
#include "core/display_options.h"
#include "core/number_text.h"

#include <QFileInfo>
#include <array>
#include <cmath>

namespace chart {

namespace {

constexpr float kDegreesToRadians = 0.0174533f;
// Bodies whose centre lies up to this many chart degrees outside the frame
// are still drawn; the surface cuts their discs.
constexpr float kVisibilityMargin = 2;
// Above this field the planet table's places serve unless "Always use
// VSOP87" is selected.
constexpr float kFullTheoryField = 25;
constexpr float kSunMoonBaseSize = 0.07f;
constexpr int kMoonOutlinePoints = 181;

struct BodyRow {
  const char* Name;
  int Red;
  int Green;
  int Blue;
};

// SolarBodyStyleOf picks the row by position, so a row moved here would give a body another's name
// and colour. The Earth has no row.
constexpr std::array<BodyRow, 10> kBodies = {{
    {"Mercury", 255, 0, 255},
    {"Venus", 0, 255, 255},
    {"Mars", 240, 0, 0},
    {"Jupiter", 255, 255, 255},
    {"Saturn", 226, 212, 57},
    {"Uranus", 0, 255, 0},
    {"Neptune", 0, 140, 220},
    {"Pluto", 100, 100, 100},
    {"Sun", 255, 255, 0},
    {"Moon", 110, 110, 110},
}};

// Computes the body again at the map time with the full theory; returns
// false (noting the missing file) when its series cannot be used.
bool FullTheoryPlace(DrawingContext& d, int index, float& ra, float& dec, astro::BodyPosition& record) {
  const double jd = astro::CurrentJulianDay;
  double fullRa = 0;
  double fullDec = 0;
  astro::SeriesFileStatus status = astro::SeriesFileStatus::Ok;
  QString failedFile;
  const QString vsop = astro::EphemerisFilePath(QString::fromLatin1(astro::kVsop87FileName));
  if (index == kMoonBody - 1) {
    status = astro::MoonEphemeris(jd, 0, fullRa, fullDec, record);
    const QString moonFile = astro::EphemerisFilePath(QString::fromLatin1(astro::kMoonFileName));
    // The lunar computation returns a single status, so the file to report is worked out here: the
    // lunar file if it is absent, otherwise the VSOP87 file.
    failedFile = QFileInfo(moonFile).isFile() ? vsop : moonFile;
  } else if (index == kSunBody - 1) {
    status = astro::SunPosition(jd, fullRa, fullDec, record);
    failedFile = vsop;
  } else {
    status = astro::PlanetEphemeris(static_cast<int16_t>(index), jd, fullRa, fullDec, record, nullptr, &failedFile);
  }
  if (status != astro::SeriesFileStatus::Ok) {
    d.Result.NoteMissingFile(failedFile);
    return false;
  }
  // The results reach ra and dec only on success, so after a failure the caller still holds the
  // table's place.
  ra = static_cast<float>(fullRa);
  dec = static_cast<float>(fullDec);
  return true;
}

}  // namespace

SolarBodyStyle SolarBodyStyleOf(int body) {
  const BodyRow& row = kBodies.at(static_cast<std::size_t>(body - 1));
  return {QString::fromLatin1(row.Name), platform::PackColour(row.Red, row.Green, row.Blue)};
}

bool UseFullTheories(float fieldOfView) {
  return fieldOfView <= kFullTheoryField || core::CurrentDisplayOptions.AlwaysFullTheory == 1;
}

float BrightLimbAngle(double ra, double dec, double sunRa, double sunDec) {
  // No wrap at 0 h is needed, as just the sine and cosine are used: RA 23.5 h with the Sun at 0.5
  // h gives -345 degrees, which acts as 15.
  const double da = (sunRa - ra) * 15;
  const double y = astro::CosDeg(sunDec) * astro::SinDeg(da);
  const double x = astro::SinDeg(sunDec) * astro::CosDeg(dec) - astro::CosDeg(sunDec) * astro::SinDeg(dec) * astro::CosDeg(da);
  // y is the eastward and x the northward part of the Sun's direction. A body at 0 h and the Sun
  // at 6 h, both on the equator, give y = 1, x = 0 and so 90 degrees.
  double angle = std::atan2(y, x) * 180 / M_PI;
  if (angle < 0) {
    angle += 360;
  }
  return static_cast<float>(angle);
}

void DrawSolarBody(DrawingContext& d, int body) {
  if (body < kFirstSolarBody || body > kMoonBody || d.Owner.Target == ChartTarget::NavigatorInset) {
    return;
  }
  const core::ChartState& s = core::CurrentChartState;
  const WorkingValues& v = d.Values;
  platform::DrawingSurface& surface = d.Surface;
  const int index = body - 1;
  const astro::PlanetTableEntry& row = astro::PlanetTable[static_cast<std::size_t>(index)];
  const SolarBodyStyle style = SolarBodyStyleOf(body);
  float ra = row.RA;
  float dec = row.Dec;
  float baseSize = row.Size / 600;
  float trueSize = row.Size / 3600;
  // Sun and Moon sizes enter as arc minutes, planet sizes as arc seconds: 30 gives 30 x 60 / 3600
  // = 0.5 degrees. The fixed base size gives 0.35 at a field of 25, so there the true size wins.
  if (body >= kSunBody) {
    baseSize = kSunMoonBaseSize;
    trueSize = row.Size * 60 / 3600;
  }
  platform::Colour colour = style.Colour;
  surface.SetDrawStyle(platform::kDrawStyleSolid);
  int fillStyle = platform::kFillSolid;
  // On the printed chart a body becomes an open circle in colour 0. The return for an unselected
  // option comes before the counter and the stored place, so it leaves both untouched.
  if (std::abs(d.Mode) == kPrintMode && d.Owner.Name == kPrintChartOwner) {
    fillStyle = platform::kFillTransparent;
    colour = 0;
    if (!d.Options.PrintSolarSystemBodies) {
      return;
    }
  }
  // Visibility, always from the table's place.
  if (dec + 2 < v.Window.DecLow || dec - 2 > v.Window.DecHigh) {
    return;
  }
  float x = 0;
  float y = 0;
  // ProjectPoint clamps the declination it receives in place, so it gets a copy and dec can be
  // stored unclamped.
  float projectedDec = dec;
  ProjectPoint(v, ra, projectedDec, x, y);
  if (x < v.XMin - kVisibilityMargin || x > v.XMax + kVisibilityMargin || y < v.YMin - kVisibilityMargin ||
      y > v.YMax + kVisibilityMargin) {
    return;
  }
  // The count rests on the table's place; a full-theory place computed next does not go through
  // the view test again.
  ++PlanetsDrawn;
  astro::BodyPosition record;
  bool hasLimbAngle = false;
  if (UseFullTheories(s.FieldOfView) && FullTheoryPlace(d, index, ra, dec, record)) {
    projectedDec = dec;
    ProjectPoint(v, ra, projectedDec, x, y);
    hasLimbAngle = body == kMoonBody;
  }
  astro::BodyPosition& stored = catalog::PlanetBodies[static_cast<std::size_t>(index)];
  stored.Name = style.Name;
  stored.RA = ra;
  stored.Dec = dec;
  if (PlottedObjectGuard(d, PlottedSource::SolarSystemBody) == AppendDecision::Append) {
    AppendPlottedObject(kSolarSystemBodyCode, 0, index, x, y);
  }
  // Radius: the field's share, at least the true size, at least 2 pixels.
  float radius = baseSize * s.FieldOfView / 5;
  if (radius < trueSize) {
    radius = trueSize;
  }
  if (2 * v.DegreesPerPixel > radius) {
    radius = 2 * v.DegreesPerPixel;
  }
  surface.SetFillColor(colour);
  surface.SetFillStyle(fillStyle);
  // Pluto, the Sun and the Moon (8 to 10) use merge pen, the others copy pen. Copy pen is set
  // again before the name is printed.
  surface.SetDrawMode(body >= kPlutoBody ? platform::kDrawModeMergePen : platform::kDrawModeCopyPen);
  surface.Circle(x, y, radius, colour);
  surface.SetFillStyle(platform::kFillTransparent);
  if (body == kMoonBody) {
    // Without the lunar theory's record, the bright limb comes from the
    // table's places of the Moon and the Sun.
    const astro::PlanetTableEntry& sun = astro::PlanetTable[kSunBody - 1];
    const float limb = hasLimbAngle ? static_cast<float>(record.LimbAngle)
                                    : BrightLimbAngle(row.RA, row.Dec, sun.RA, sun.Dec);
    // The phase comes from the table's longitude difference even where the limb angle comes from
    // the lunar theory.
    DrawMoonPhaseOutline(x, y, radius, limb, row.LongitudeFromSun, surface, v.ChartRotation, v.FlipH, v.FlipV);
  }
  surface.SetDrawMode(platform::kDrawModeCopyPen);
  surface.SetCurrentX(x - surface.TextWidth(style.Name) / 2);
  surface.SetCurrentY((y - radius) + surface.TextHeight(style.Name) / 2);
  surface.SetForeColor(colour);
  surface.Print(style.Name);
}

void DrawMoonPhaseOutline(float x, float y, float radius, float brightLimbAngle, float elongation,
                          platform::DrawingSurface& surface, float rotation, int16_t mirrorX, int16_t mirrorY) {
  float theta = 0;
  // The outline is built with the lit side towards +x, so theta is the turn that carries +x to the
  // limb's direction on the chart. The mirrors act on the angle first; the rotation is added
  // afterwards.
  astro::ConvertPositionAngle(brightLimbAngle, theta, mirrorX, mirrorY);
  theta += rotation;
  const float turn = theta * kDegreesToRadians;
  const platform::Colour white = platform::PackColour(255, 255, 255);
  // The elongation as its text holds it.
  const float e = core::ParseNumber(core::GeneralNumberText(elongation));
  // Takes a point relative to the disc's centre, adds the turn to its polar angle and shifts it to
  // (x, y). The first point starts a path that the following lines continue.
  auto plot = [&](float px, float py, bool first) {
    const float distance = std::sqrt(px * px + py * py);
    const float b = astro::ArcTan2(py, px);
    const double tx = x + distance * std::cos(b + turn);
    const double ty = y + distance * std::sin(b + turn);
    if (first) {
      surface.PSet(tx, ty, white);
    } else {
      surface.LineTo(tx, ty, white);
    }
  };
  // The bright limb, from the bottom of the disc through the lit side (+x)
  // to the top; at a full Moon it and the terminator make the whole circle.
  for (int t = 90; t < 270; ++t) {
    // t = 90 gives 270 degrees, the bottom; t = 180 gives 360, the middle of the lit side; t = 269
    // ends at 89.
    float a = static_cast<float>(t + 180);
    astro::NormalizeAngle(a, 1);
    plot(radius * std::cos(a * kDegreesToRadians), radius * std::sin(a * kDegreesToRadians), t == 90);
  }
  // The terminator, from the north cusp to the south cusp.
  const float cosE = std::cos(e * kDegreesToRadians);
  for (int k = 0; k < kMoonOutlinePoints; ++k) {
    const float lat = static_cast<float>(90 - k) * kDegreesToRadians;
    // Scaling x by the cosine of the elongation turns the half circle into the terminator: at 0 it
    // falls on the bright limb, at 90 it is a straight line between the cusps, at 180 it is the
    // opposite half circle. The cosine is the same at 90 and 270, so the lit side depends on the
    // limb angle alone.
    plot(radius * std::cos(lat) * cosE, radius * std::sin(lat), k == 0);
  }
}

}  // namespace chart
