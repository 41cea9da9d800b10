#include "chart/reference_circles.h"

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/ephemeris_helpers.h"
#include "astro/precession.h"
#include "astro/sky_coordinates.h"
#include "astro/sky_time.h"
#include "astro/sun_moon_low.h"
#include "chart/sky_window.h"
#include "core/number_text.h"
#include "core/observer_site.h"

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <functional>

namespace chart {

namespace {

// Colour entries of the screen's table.
constexpr int kGalacticEquatorColour = 11;
constexpr int kEclipticColour = 12;
constexpr int kHorizonColour = 13;

constexpr double kRadiansToDegrees = 57.2957795130823;
// The B1950 galactic frame: the declination of the north galactic pole, the
// galactic longitude of the north celestial pole, and the RA offset of the
// pole (degrees).
constexpr double kGalacticPoleDec = 27.4;
constexpr double kCelestialPoleLongitude = 123;
constexpr double kGalacticRaOffset = 12.25;
constexpr double kEclipticObliquity = 23.439291;
constexpr double kJulianDay1950 = 2433283;  // 1950 January 1.5

const QString kCompassText = QStringLiteral("S SWW NWN NEE SE");
const QString kMonthText = QStringLiteral("JanFebMarAprMayJunJulAugSepOctNovDec");

// Ticks and labels are drawn on the main map and on prints only; the
// observing list's picture counts as mode 1.
bool MarksShown(const DrawingContext& d) {
  const int16_t mode = d.Owner.Target == ChartTarget::ObservingListPicture ? kPictureMode : d.Mode;
  return mode == kMainMapMode || mode == kPrintMode;
}

platform::Colour ScreenColour(int entry) { return core::ScreenColours[static_cast<std::size_t>(entry)]; }

// An ArcSinD result as a signed declination.
float SignedArcSin(double x) {
  const float angle = astro::ArcSinD(x);
  return angle > 90 ? angle - 360 : angle;
}

// The sky place (RA hours, Dec degrees) of a line's parameter p (degrees).
using SkyPlace = std::function<void(int p, float& ra, float& dec)>;

QPointF Project(const DrawingContext& d, float ra, float dec) {
  float x = 0;
  float y = 0;
  ProjectPoint(d.Values, ra, dec, x, y);
  return {x, y};
}

// The line: samples every 3 degrees of p (every degree on fields up to 3),
// consecutive samples joined when they lie less than a field apart.
void WalkLine(DrawingContext& d, platform::Colour colour, const SkyPlace& place) {
  const float field = core::CurrentChartState.FieldOfView;
  const int step = field > 3 ? 3 : 1;
  QPointF previous;
  for (int p = 0; p <= 360; p += step) {
    float ra = 0;
    float dec = 0;
    place(p, ra, dec);
    const QPointF point = Project(d, ra, dec);
    if (p > 0 && std::hypot(point.x() - previous.x(), point.y() - previous.y()) < field) {
      d.Surface.Line(previous.x(), previous.y(), point.x(), point.y(), colour);
    }
    previous = point;
  }
}

// The projected point of a mark, or nothing when marks are not shown or the
// point lies more than 2 units outside the frame.
bool MarkPoint(const DrawingContext& d, float ra, float dec, QPointF& point) {
  if (!MarksShown(d)) {
    return false;
  }
  point = Project(d, ra, dec);
  const WorkingValues& v = d.Values;
  return !(point.x() + 2 < v.XMin || point.x() - 2 > v.XMax || point.y() + 2 < v.YMin || point.y() - 2 > v.YMax);
}

void GalacticPlace(double longitude, float& ra, float& dec) {
  const double u = longitude - kCelestialPoleLongitude;
  const float sinU = astro::SinD(u);
  const float cosU = astro::CosD(u);
  double raDegrees =
      astro::ArcTan2(sinU, astro::SinD(kGalacticPoleDec) * cosU) * kRadiansToDegrees + kGalacticRaOffset;
  double raHours = astro::Normalize360(raDegrees) / 15;
  double decDegrees = SignedArcSin(astro::CosD(kGalacticPoleDec) * cosU);
  astro::PrecessWithMotion(kJulianDay1950, astro::kJ2000, raHours, 0, decDegrees, 0);
  ra = static_cast<float>(raHours);
  dec = static_cast<float>(decDegrees);
}

// The horizon at azimuth a (degrees from south through west) for the map
// time, referred from the equinox of date to J2000.
void HorizonPlace(double azimuth, float& ra, float& dec) {
  const double latitude = core::SiteLatitude;
  const float sinA = astro::SinD(azimuth);
  const float cosA = astro::CosD(azimuth);
  double hourAngle = astro::ArcTan2(sinA, astro::SinD(latitude) * cosA) * kRadiansToDegrees;
  const double hours = astro::Normalize360(hourAngle) / 15;
  float raOfDate = static_cast<float>(astro::LocalSiderealTime - hours);
  double raHours = astro::NormalizeAngle(raOfDate, 2);
  double decDegrees = SignedArcSin(-cosA * astro::CosD(latitude));
  astro::PrecessWithMotion(astro::CurrentJulianDay, astro::kJ2000, raHours, 0, decDegrees, 0);
  ra = static_cast<float>(raHours);
  dec = static_cast<float>(decDegrees);
}

void EclipticPlace(double longitude, float& ra, float& dec) {
  const float sinL = astro::SinD(longitude);
  double raDegrees =
      astro::ArcTan2(sinL * astro::CosD(kEclipticObliquity), astro::CosD(longitude)) * kRadiansToDegrees;
  ra = static_cast<float>(astro::Normalize360(raDegrees) / 15);
  dec = SignedArcSin(astro::SinD(kEclipticObliquity) * sinL);
}

// The interval of the marks along the galactic equator and the horizon.
int MarkInterval(float field, int over60, int over40, int over30, int over15) {
  if (field > 60) {
    return over60;
  }
  if (field > 40) {
    return over40;
  }
  if (field > 30) {
    return over30;
  }
  if (field > 15) {
    return over15;
  }
  return 1;
}

}  // namespace

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) {
    return 0;
  }
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) {
    return 29;
  }
  return kDays[month - 1];
}

void PrintClippedLabel(DrawingContext& d, float x, float y, const QString& text) {
  platform::DrawingSurface& surface = d.Surface;
  const WorkingValues& v = d.Values;
  const double height = std::fabs(surface.TextHeight(text));
  const double width = surface.TextWidth(text);
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty() || x < v.XMin || x + width > v.XMax || y < v.YMin + height || y > v.YMax - height) {
    return;
  }
  surface.SetCurrentX(x);
  surface.SetCurrentY(y);
  surface.Print(trimmed);
}

void DrawGalacticEquator(DrawingContext& d) {
  platform::DrawingSurface& surface = d.Surface;
  const platform::Colour colour = ScreenColour(kGalacticEquatorColour);
  // Paper has no raster operations: a print keeps the copy pen.
  if (d.Mode != kPrintMode) {
    surface.SetDrawMode(platform::kDrawModeMergePen);
  }
  WalkLine(d, colour, [](int p, float& ra, float& dec) { GalacticPlace(p, ra, dec); });
  surface.SetDrawStyle(platform::kDrawStyleSolid);

  const float field = core::CurrentChartState.FieldOfView;
  const float dpp = d.Values.DegreesPerPixel;
  const int interval = MarkInterval(field, 20, 10, 5, 2);
  for (int l = 0; l < 360; l += interval) {
    float ra = 0;
    float dec = 0;
    GalacticPlace(l, ra, dec);
    QPointF point;
    if (!MarkPoint(d, ra, dec, point)) {
      continue;
    }
    surface.SetForeColor(colour);
    const QString text = core::GeneralNumberText(l);
    const double width = surface.TextWidth(text);
    const double height = surface.TextHeight(text);
    const double tickTop = point.y() + 12 * dpp;
    PrintClippedLabel(d, static_cast<float>(point.x() - width / 2), static_cast<float>(tickTop - height), text);
    surface.Line(point.x(), point.y(), point.x(), tickTop, colour);
  }
}

void DrawHorizonLine(DrawingContext& d) {
  if (d.PrintRun()) {
    return;
  }
  platform::DrawingSurface& surface = d.Surface;
  const platform::Colour colour = ScreenColour(kHorizonColour);
  WalkLine(d, colour, [](int p, float& ra, float& dec) { HorizonPlace(p, ra, dec); });

  const core::ChartState& s = core::CurrentChartState;
  const float dpp = d.Values.DegreesPerPixel;
  const int interval = MarkInterval(s.FieldOfView, 45, 15, 5, 3);
  surface.SetForeColor(colour);
  for (int a = 0; a <= 360; a += interval) {
    surface.SetFontSize(s.ChartFontSize);
    float ra = 0;
    float dec = 0;
    HorizonPlace(a, ra, dec);
    QPointF point;
    if (!MarkPoint(d, ra, dec, point)) {
      continue;
    }
    QString text = core::GeneralNumberText(a < 180 ? a : a - 360);
    const bool compassPoint = a % 45 == 0;
    if (compassPoint) {
      text = kCompassText.mid(2 * (a / 45), 2).trimmed();
      surface.SetFontSize(s.ChartFontSize + 6);
    }
    const double width = surface.TextWidth(text);
    const double height = surface.TextHeight(text);
    surface.Line(point.x(), point.y(), point.x(), point.y() - 10 * dpp, colour);
    const double labelY = point.y() + (compassPoint ? 0.5 : 1.5) * height;
    PrintClippedLabel(d, static_cast<float>(point.x() - width / 2), static_cast<float>(labelY), text);
  }
  surface.SetFontSize(s.ChartFontSize);
}

void DrawEcliptic(DrawingContext& d) {
  if (!d.Options.MapDateYear) {
    return;
  }
  const int year = *d.Options.MapDateYear;
  platform::DrawingSurface& surface = d.Surface;
  const platform::Colour colour = ScreenColour(kEclipticColour);
  WalkLine(d, colour, [](int p, float& ra, float& dec) { EclipticPlace(p, ra, dec); });
  surface.SetDrawStyle(platform::kDrawStyleSolid);

  const float field = core::CurrentChartState.FieldOfView;
  const float dpp = d.Values.DegreesPerPixel;
  for (int month = 1; month <= 12; ++month) {
    int lastDay = 31;
    int step = 1;
    if (field > 60) {
      lastDay = 30;
      step = 32;
    } else if (field > 40) {
      lastDay = 15;
      step = 14;
    } else if (field > 30) {
      lastDay = 26;
      step = 5;
    } else if (field > 10) {
      lastDay = 29;
      step = 2;
    }
    // No mark for a day the month does not have ("29Feb" only in leap years).
    lastDay = std::min(lastDay, DaysInMonth(year, month));
    for (int day = 1; day <= lastDay; day += step) {
      astro::SunArray sun{};
      astro::SunPositionLowAccuracy(astro::JulianDay(year, month, day), sun);
      astro::EclipticToEquatorial(sun[astro::kSunLatitude], sun[astro::kSunLongitude]);
      QPointF point;
      if (!MarkPoint(d, static_cast<float>(sun[astro::kSunLatitude]), static_cast<float>(sun[astro::kSunLongitude]),
                     point)) {
        continue;
      }
      surface.SetForeColor(colour);
      const QString text = QString::number(day) + kMonthText.mid(3 * (month - 1), 3);
      const double width = surface.TextWidth(text);
      const double height = surface.TextHeight(text);
      PrintClippedLabel(d, static_cast<float>(point.x() - width / 2), static_cast<float>(point.y() - 2 * height),
                        text);
      surface.Line(point.x(), point.y(), point.x(), point.y() + 8 * dpp, colour);
    }
  }
}

}  // namespace chart
