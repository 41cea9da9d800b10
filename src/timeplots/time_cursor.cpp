/*
 * Maps a pointer position to caption text: the plot offset becomes a UT instant, the body entry
 * selects a right ascension and declination, and one horizontal sample supplies the target, Sun
 * and Moon heights together. The plot origin, time zone, active object and planet table are shared
 * state read at each call.
 */
#include "timeplots/time_cursor.h"

#include "astro/planet_table.h"
#include "catalog/active_object.h"
#include "catalog/record_helpers.h"
#include "core/number_text.h"
#include "core/observer_site.h"
#include "timeplots/horizontal_sample.h"
#include "timeplots/plot_graph.h"

#include <cmath>

namespace timeplots {

namespace {

// A height as the read-out writes it, "#0.0"; a height that rounds to zero
// reads "0.0" from either side of the horizon.
QString HeightText(float height) {
  float shown = std::round(height * 10) / 10;
  // Rounding -0.04 gives negative zero, which equals 0 here and is replaced by plain zero, losing
  // its sign.
  if (shown == 0) shown = 0;
  return core::Format(shown, u"#0.0");
}

}  // namespace

TimeCursorReadout ShowTimeCursor(float x, int bodyEntry) {
  const double universal = x + PlotOriginJD;
  const double local = universal + core::TimeZoneOffset / 24.0;

  float ra = 0;
  float dec = 0;
  if (bodyEntry == kCursorTarget) {
    catalog::ParseRecordRaDec(catalog::ActiveObject, ra, dec);
  } else if (bodyEntry >= 1 && bodyEntry <= kCursorPluto) {
    // Entries start at 1 but rows at 0, so entry 8 reads row 7.
    const astro::PlanetTableEntry& row = astro::PlanetTable[static_cast<std::size_t>(bodyEntry - 1)];
    ra = row.RA;
    dec = row.Dec;
  }
  const HorizontalSample sample = ComputeHorizontalSample(universal, ra, dec);

  TimeCursorReadout readout;
  readout.DateTime = DateTimeCaption(local, true);
  readout.Target = QStringLiteral("TARGET:") + HeightText(sample.Height);
  readout.Sun = QStringLiteral("SUN:") + HeightText(sample.SunHeight);
  if (sample.MoonComputed) readout.Moon = QStringLiteral("MOON:") + HeightText(sample.MoonHeight);
  readout.TargetHeight = sample.Height;
  return readout;
}

}  // namespace timeplots
