/*
 * Samples one body over a run of dates into a two-column table, then graphs it and draws a
 * vertical mark at the given date. The sampled dates come from the map time's year and month,
 * while the Julian day passed in places only the mark. Each sample goes through one of three
 * ephemeris routines chosen by body, and the first failure ends the sampling.
 */
#include "timeplots/year_monitor.h"

#include "astro/body_records.h"
#include "astro/calendar.h"
#include "astro/moon_ephemeris.h"
#include "astro/night_info.h"
#include "astro/planet_ephemeris.h"
#include "astro/planet_magnitudes.h"
#include "timeplots/horizontal_sample.h"

namespace timeplots {

namespace {

// Taken from the format array, so a quantity that passes the range checks is also a valid index
// into it.
constexpr int kQuantities = static_cast<int>(kMonitorQuantityFormats.size());

double QuantityOf(const astro::BodyPosition& body, MonitorQuantity quantity) {
  switch (quantity) {
    case MonitorQuantity::Magnitude:
      return body.Magnitude;  // the Moon's record holds its illuminated fraction here
    case MonitorQuantity::Elongation:
      return body.Elongation;
    case MonitorQuantity::Phase:
      return body.PhaseAngle;
    case MonitorQuantity::DistEarth:
      return body.EarthDistance;
    case MonitorQuantity::DistSun:
      return body.SunDistance;
  }
  return 0;
}

// The body's record at t; false when its series file cannot be used.
bool BodyAt(int body, double t, astro::BodyPosition& position) {
  double ra = 0;
  double dec = 0;
  if (body == kMonitorMoon) return astro::MoonEphemeris(t, 0, ra, dec, position) == astro::SeriesFileStatus::Ok;
  if (body == kMonitorPluto) {
    return astro::PlanetEphemeris(static_cast<int16_t>(body), t, ra, dec, position) == astro::SeriesFileStatus::Ok;
  }
  // This routine reports in two ways, and a sample counts only when the status is Ok and the flag
  // is nonzero.
  int16_t ok = 0;
  const astro::SeriesFileStatus status = astro::PlanetByMeanElements(static_cast<int16_t>(body), t, position, ok);
  return status == astro::SeriesFileStatus::Ok && ok != 0;
}

}  // namespace

PlotTable YearMonitorTable(int body, int quantity) {
  // At most 38 rows get filled: offsets 0 to 370 by 10 give 38, the Moon's 0 to 60 by 2 give 31.
  PlotTable data(120, 2);
  if (body < 0 || body > kMonitorMoon || quantity < 0 || quantity >= kQuantities) return data;
  const MapTimeParts parts = ReadMapTimeParts();
  const bool moon = body == kMonitorMoon;
  const double month = moon ? parts.Month : 1;
  const float span = moon ? 60 : 370;
  const float step = moon ? 2 : 10;
  int row = 0;
  // Steps and limits are whole numbers, exact in float, so the last offset is reached and
  // included.
  for (float offset = 0; offset <= span; offset += step) {
    // The month stays fixed while the offset serves as the day number, running from 0 well past
    // the month's end.
    const double t = astro::JulianDay(parts.Year, month, offset);
    astro::BodyPosition position;
    if (!BodyAt(body, t, position)) break;
    ++row;
    data(row, 1) = t;
    data(row, 2) = QuantityOf(position, static_cast<MonitorQuantity>(quantity));
  }
  return data;
}

void PlotYearMonitor(double jd, int body, int quantity, platform::DrawingSurface& surface) {
  // Checked here as well as in the table function, because the quantity indexes the format array
  // below.
  if (body < 0 || body > kMonitorMoon || quantity < 0 || quantity >= kQuantities) return;
  astro::ComputeNightInfo(astro::kNightInfoFull);
  PlotTable data = YearMonitorTable(body, quantity);
  PlotGraph(kPlotAutoScale, surface, StandardPlotColours(), data, QStringLiteral("#0.0"),
            QString::fromLatin1(kMonitorQuantityFormats[static_cast<std::size_t>(quantity)]));
  // The mark needs the same day offsets as the graph: a date 100 days after this mode's origin
  // lands at x = 100.
  const double x = jd - PlotOrigins[kPlotAutoScale];
  surface.Line(x, surface.ScaleTop(), x, surface.ScaleTop() + surface.ScaleHeight(), platform::PackColour(0, 255, 0));
}

}  // namespace timeplots
