/*
 * Builds the tables behind the altitude and night charts and draws them on surfaces lent by a host
 * window. DrawAltitudePlot chooses a table builder by mode, passes the table to PlotGraph, adds a
 * green line for the present moment and asks the host to refresh. The builders sample the sky at a
 * series of Julian Days, and a rise, transit or set that does not happen is carried through as
 * NaN. Two side effects reach beyond the tables: choosing a planet rewrites rows of the shared
 * planet table, and the night charts store their day zero in PlotOrigins, which the present line
 * then needs.
 */
#include "timeplots/altitude_plots.h"

#include "astro/calendar.h"
#include "astro/ephemeris_helpers.h"
#include "astro/planet_table.h"
#include "astro/precession.h"
#include "astro/rise_set.h"
#include "core/chart_state.h"
#include "core/map_time.h"
#include "core/observer_site.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace timeplots {

namespace {

using platform::PackColour;

// NaN survives later arithmetic, so adding 12 hours to a missing transit still gives a missing
// value.
constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();
// Samples fall this part of an hour past their hour, so that a sample's
// clock time never reads a minute early.
constexpr double kSampleNudgeHours = 0.0001;
// With the middle sample this makes 61 samples, from 15 hours before the map's time to 15 hours
// after it.
constexpr int kDaySamplesEachSide = 30;  // half hours
constexpr float kTwilightAltitude = -18;
// These event codes are passed straight to the rise and set routines; their numbers do not follow
// the order of the day.
constexpr int kRise = 2;
constexpr int kTransit = 0;
constexpr int kSet = 1;

// Borrowed, not owned: nothing here deletes it, and while it is null DrawAltitudePlot does
// nothing.
AltitudePlotHost* gHost = nullptr;

// The place a target list's entry stands for at the current sample: the
// active object's, or a planet's row of the planet table.
struct TargetPlace {
  float RA;
  float Dec;
};

// Puts the places of Mercury .. Neptune at jd into their planet-table rows
// when a planet is chosen, and returns the target's place.
TargetPlace PlaceOfEntry(int targetEntry, double jd, float ra, float dec) {
  // Entry 0, like an entry out of range, means the active object, whose place is returned
  // unchanged.
  if (targetEntry < 1 || targetEntry >= kPlotTargetEntries) return {ra, dec};
  // Only entries 1 to 7 are recomputed for jd. A higher entry takes its row as it already stands,
  // so its place is the same at each sample.
  if (targetEntry <= 7) {
    astro::PlanetCircumstanceTable table{};
    astro::AllPlanetsTable(jd, table);
    // All seven rows are written whichever planet was chosen, and they keep the last sample's
    // places afterwards. The computed table is read from index 1, the shared one from 0: row 1
    // goes to PlanetTable[0].
    for (int row = 1; row <= 7; ++row) {
      astro::PlanetTableEntry& entry = astro::PlanetTable[static_cast<std::size_t>(row - 1)];
      entry.RA = static_cast<float>(table[static_cast<std::size_t>(row)].RA);
      entry.Dec = static_cast<float>(table[static_cast<std::size_t>(row)].Dec);
      entry.Size = static_cast<float>(table[static_cast<std::size_t>(row)].EquatorialDiameter);
    }
  }
  const astro::PlanetTableEntry& row = astro::PlanetTable[static_cast<std::size_t>(targetEntry - 1)];
  return {row.RA, row.Dec};
}

// Coordinates are in the surface's own scale: x in days from the plot's origin, y in degrees or
// hours depending on the chart.
void PresentLine(platform::DrawingSurface& surface, double x, double y1, double y2) {
  surface.Line(x, y1, x, y2, PackColour(0, 255, 0));
}

// Fills the rows of the day plot from the samples at jd(s) for s = 1 .. n.
template <class InstantOf>
int FillHeightRows(PlotTable& data, int samples, InstantOf instantOf, int targetEntry, float ra, float dec) {
  // Rows are counted apart from samples, so a sample without an instant leaves no gap in the
  // table. The caller's sample count must fit the table's 120 rows.
  int row = 0;
  for (int s = 0; s < samples; ++s) {
    const std::optional<double> jd = instantOf(s);
    if (!jd) continue;
    const TargetPlace place = PlaceOfEntry(targetEntry, *jd, ra, dec);
    const HorizontalSample sample = ComputeHorizontalSample(*jd, place.RA, place.Dec);
    ++row;
    data(row, 1) = *jd;
    data(row, 2) = sample.Height;
    data(row, 3) = sample.SunHeight;
    data(row, 4) = sample.MoonHeight;
  }
  return row;
}

}  // namespace

void SetAltitudePlotHost(AltitudePlotHost* host) { gHost = host; }
AltitudePlotHost* CurrentAltitudePlotHost() { return gHost; }

// Greenwich sidereal time in hours. The polynomial leaves out the whole daily turns, so jd must be
// at 0h UT. For 2451544.5 (1 January 2000), t is about 0.999986, turns about 100.27769, and the
// result about 6.66 hours.
double NightChartSiderealTime(double jd) {
  const double t = (jd - 2415020) / 36525;
  const double turns = 0.276919398 + 100.0021359 * t + 1.075e-6 * t * t;
  double hours = 24 * (turns - std::floor(turns));
  // A tiny negative value of turns can round to a full turn after the floor is taken off, which
  // would give 24 instead of 0.
  if (hours >= 24) hours -= 24;
  return hours;
}

// Gives the event's clock time in local hours, or kMissing. The zone offset is added and the sum
// wrapped into one day: 22.5 with an offset of 3 gives 1.5, and 2 with an offset of -5 gives 21.
double LocalEventTime(int event, double gst0, double ra, double dec, float h0, bool sun) {
  const auto riseSetTime = sun ? astro::SunRiseSetTime : astro::RiseSetTime;
  const float hours =
      riseSetTime(event, static_cast<float>(gst0), ra, dec, core::SiteLatitude, core::SiteLongitude, h0);
  // Results at or above the marker threshold stand for an event without a time and must be caught
  // before the wrap, which would turn them into a plausible hour.
  if (!std::isfinite(hours) || hours >= astro::kMarkerThreshold) return kMissing;
  double local = std::fmod(static_cast<double>(hours) + core::TimeZoneOffset, 24.0);
  if (local < 0) local += 24;
  return local;
}

PlotTable DayPlotTable(const MapTimeParts& parts, float ra, float dec, int targetEntry) {
  PlotTable data(120, 20);
  const double date0h = astro::JulianDay(parts.Year, parts.Month, parts.Day);
  FillHeightRows(
      data, 2 * kDaySamplesEachSide + 1,
      [&](int s) -> std::optional<double> {
        // s = 0 gives -15, s = 30 gives 0 and s = 60 gives 15. Julian Days are continuous, so
        // samples past midnight need no change of date.
        const double hours = (s - kDaySamplesEachSide) * 0.5;
        return date0h + (hours + parts.UtHour + kSampleNudgeHours) / 24;
      },
      targetEntry, ra, dec);
  return data;
}

NightChartTable NightChartRows(int mode, const MapTimeParts& parts, float ra, float dec, int targetEntry) {
  NightChartTable chart;
  const bool month = mode == kPlotMonthNights;
  const double firstMonth = month ? parts.Month : 1;
  // Day 0 is the day before the first of the month, or before 1 January for the year chart. Column
  // 1 holds days counted from here, so the present line must subtract the same origin.
  PlotOrigins[static_cast<std::size_t>(mode)] = astro::JulianDay(parts.Year, firstMonth, 0);
  const int lastDay = month ? 31 : 370;
  const int step = month ? 1 : 5;
  PlotTable& data = chart.Data;
  for (int d = 0; d <= lastDay; d += step) {
    // Relies on JulianDay accepting day 0 and days past the month's end: the year chart asks for
    // January 0, 5, 10 and so on up to 370.
    const double jd = astro::JulianDay(parts.Year, firstMonth, d);
    const TargetPlace place = PlaceOfEntry(targetEntry, jd, ra, dec);
    const double gst0 = NightChartSiderealTime(jd);
    const HorizontalSample sample = ComputeHorizontalSample(jd, place.RA, place.Dec);
    // The target's rise, transit and set come from its place of the date.
    double targetRA = place.RA;
    double targetDec = place.Dec;
    // Works in place on copies, after the horizontal sample has been taken from the unprecessed
    // place.
    astro::PrecessPlace(astro::kJ2000, jd, targetRA, targetDec);
    const int row = ++chart.Rows;
    data(row, 1) = d;
    const double sunTransit = LocalEventTime(kTransit, gst0, sample.SunRA, sample.SunDec, 0, true);
    // Solar midnight, half a day after transit. A transit at 12.2 gives 24.2, which falls inside
    // the chart's span of 12 to 36 hours.
    data(row, 2) = sunTransit + 12;
    data(row, 3) = LocalEventTime(kRise, gst0, sample.SunRA, sample.SunDec, 0, true);
    data(row, 4) = LocalEventTime(kSet, gst0, sample.SunRA, sample.SunDec, 0, true);
    data(row, 5) = LocalEventTime(kRise, gst0, sample.SunRA, sample.SunDec, kTwilightAltitude, true);
    data(row, 6) = LocalEventTime(kSet, gst0, sample.SunRA, sample.SunDec, kTwilightAltitude, true);
    data(row, 7) = LocalEventTime(kRise, gst0, targetRA, targetDec, 0);
    data(row, 8) = LocalEventTime(kTransit, gst0, targetRA, targetDec, 0);
    data(row, 9) = LocalEventTime(kSet, gst0, targetRA, targetDec, 0);
    if (month) {
      const bool moon = sample.MoonComputed;
      data(row, 10) = moon ? LocalEventTime(kRise, gst0, sample.MoonRA, sample.MoonDec, 0) : kMissing;
      data(row, 11) = moon ? LocalEventTime(kTransit, gst0, sample.MoonRA, sample.MoonDec, 0) : kMissing;
      data(row, 12) = moon ? LocalEventTime(kSet, gst0, sample.MoonRA, sample.MoonDec, 0) : kMissing;
      // Pushed for each row even when the Moon was not computed, so that entry k - 1 always
      // belongs to row k. The difference may be negative; DrawMoonPhase reduces it.
      chart.MoonPhases.push_back(sample.MoonLongitude - sample.SunLongitude);
    }
  }
  return chart;
}

// Gives the target's altitude at one chosen moment of the night, every fifth day from January 0 to
// day 365.
PlotTable FinderYearTable(int page, const MapTimeParts& parts, float ra, float dec) {
  PlotTable data(120, 20);
  FillHeightRows(
      data, 74,
      [&](int s) -> std::optional<double> {
        const double jd0 = astro::JulianDay(parts.Year, 1, s * 5);
        const double gst0 = NightChartSiderealTime(jd0);
        // Only the Sun's place is used from this sample; the target's height is computed later, at
        // the instant returned.
        const HorizontalSample sun = ComputeHorizontalSample(jd0, ra, dec);
        double t = kMissing;
        if (page == kFinderTwilightEnd) {
          t = LocalEventTime(kSet, gst0, sun.SunRA, sun.SunDec, kTwilightAltitude, true);
        } else if (page == kFinderMidnight) {
          // Wrapped into one day, unlike the night chart's midnight: a transit at 12.2 gives 0.2.
          t = std::fmod(LocalEventTime(kTransit, gst0, sun.SunRA, sun.SunDec, 0, true) + 12, 24.0);
        } else if (page == kFinderTwilightBegin) {
          t = LocalEventTime(kRise, gst0, sun.SunRA, sun.SunDec, kTwilightAltitude, true);
        }
        // Dates on which the event does not occur, such as summer nights without full darkness at
        // high latitudes, get no row.
        if (!std::isfinite(t)) return std::nullopt;
        return jd0 + (t - core::TimeZoneOffset + kSampleNudgeHours) / 24;
      },
      0, ra, dec);
  return data;
}

// Phase is the Moon's longitude less the Sun's in degrees: 0 is new, 180 full. A dark disc is
// filled first, then the lit limb and the terminator are outlined in white. The fill settings are
// saved and put back because the surface is shared with the graph.
void DrawMoonPhase(float x, float y, float radius, float phase, platform::DrawingSurface& surface) {
  constexpr double kBottom = 4.71;
  constexpr double kTop = 1.57;
  const platform::Colour white = PackColour(255, 255, 255);
  const int fillStyle = surface.FillStyle();
  const platform::Colour fillColour = surface.FillColor();
  surface.SetFillColor(PackColour(60, 60, 150));
  surface.SetFillStyle(platform::kFillSolid);
  surface.Circle(x, y, radius, PackColour(130, 130, 200));
  surface.SetFillStyle(platform::kFillTransparent);

  double p = std::fmod(static_cast<double>(phase), 360.0);
  if (p < 0) p += 360;
  // The waxing Moon has its lit limb on the right, the waning Moon on the left.
  if (p < 180) {
    surface.Circle(x, y, radius, white, kBottom, kTop);
  } else {
    surface.Circle(x, y, radius, white, kTop, kBottom);
  }
  if (p != 180) {
    // At the quarters the terminator is the vertical diameter: an ellipse of
    // no width, kept finite.
    const double cosine = std::max(std::fabs(std::cos(p * M_PI / 180)), 1e-6);
    // The aspect narrows the ellipse as the cosine shrinks: 60 degrees gives 2.2, and a quarter
    // gives 1.1 million, practically a straight line.
    const double aspect = 1.1 / cosine;
    // A crescent's terminator curves towards its lit limb, a gibbous Moon's away from it. So 60
    // and 240 degrees use the right half, 120 and 300 the left.
    const bool right = p < 90 || (p > 180 && p <= 270);
    if (right) {
      surface.Circle(x, y, radius, white, kBottom, kTop, aspect);
    } else {
      surface.Circle(x, y, radius, white, kTop, kBottom, aspect);
    }
  }
  surface.SetFillStyle(fillStyle);
  surface.SetFillColor(fillColour);
}

void DrawAltitudePlot(int mode, const EphemerisRun& run) {
  AltitudePlotHost* host = gHost;
  if (host == nullptr) return;
  const bool infoPlot = mode == kPlotAltitudeDay || mode == kPlotMonthNights || mode == kPlotYearNights;
  if (infoPlot && host->PlotSurfaceHidden(mode)) return;
  platform::DrawingSurface* surface = host->PlotSurface(mode);
  if (surface == nullptr) return;
  // Clears the busy pointer on each way out, including the early return for an unknown finder
  // page.
  struct BusyPointer {
    AltitudePlotHost* Host;
    explicit BusyPointer(AltitudePlotHost* h) : Host(h) { Host->SetBusy(true); }
    ~BusyPointer() { Host->SetBusy(false); }
  } busy(host);

  const MapTimeParts parts = ReadMapTimeParts();
  if (mode == kPlotAltitudeDay) {
    PlotTable data = DayPlotTable(parts, run.TargetRA, run.TargetDec, host->TargetEntry(mode));
    PlotGraph(kPlotAltitudeDay, *surface, StandardPlotColours(), data, QStringLiteral("#0.0"), QStringLiteral("#0"));
    PresentLine(*surface, run.PresentJD - PlotOriginJD, -90, 90);
  } else if (mode == kPlotMonthNights || mode == kPlotYearNights) {
    NightChartTable chart = NightChartRows(mode, parts, run.TargetRA, run.TargetDec, host->TargetEntry(mode));
    // Entry 0 stays unused. Entries 1 to 11 follow table columns 2 to 12, so the order of colours
    // must change together with NightChartRows; the year chart has no Moon columns and stops at 8.
    PlotColours colours(21, 0);
    const platform::Colour columns[] = {PackColour(255, 255, 0), PackColour(0, 155, 255), PackColour(0, 155, 255),
                                        PackColour(0, 50, 100),  PackColour(0, 50, 100),  PackColour(150, 0, 0),
                                        PackColour(255, 0, 0),   PackColour(150, 0, 0),   PackColour(150, 150, 150),
                                        PackColour(255, 255, 255), PackColour(150, 150, 150)};
    const int curves = mode == kPlotMonthNights ? 11 : 8;
    for (int c = 1; c <= curves; ++c) colours[static_cast<std::size_t>(c)] = columns[c - 1];
    if (mode == kPlotMonthNights) {
      PlotGraph(mode, *surface, colours, chart.Data, QStringLiteral("#0.0"), QStringLiteral("#0"));
      const double top = surface->ScaleTop();
      // Every second day only: a disc is 1.6 units wide, so discs two days apart do not overlap.
      for (int k = 1; k <= chart.Rows; k += 2) {
        DrawMoonPhase(static_cast<float>(chart.Data(k, 1)), static_cast<float>(top - 0.8), 0.8f,
                      chart.MoonPhases[static_cast<std::size_t>(k - 1)], *surface);
      }
    } else {
      PlotGraph(mode, *surface, colours, chart.Data, QStringLiteral("#00"), QStringLiteral("#0"));
    }
    PresentLine(*surface, run.PresentJD - PlotOrigins[static_cast<std::size_t>(mode)], 12, 36);
  } else if (mode == kPlotAutoScale) {
    const int page = host->QuickFinderPage();
    // The quick finder takes the current target from the core state, not the one in run, and
    // passes entry 0 so that no planet replaces it.
    const float ra = core::TargetRA;
    const float dec = core::TargetDec;
    if (page == kFinderTonight) {
      PlotTable data = DayPlotTable(parts, ra, dec, 0);
      // The mode given to PlotGraph differs from kPlotAutoScale, which here only selects the
      // host's surface and what is refreshed.
      PlotGraph(kPlotAltitudeDay, *surface, StandardPlotColours(), data, QStringLiteral("#0.0"), QStringLiteral("#0"));
    } else if (page >= kFinderTwilightEnd && page <= kFinderTwilightBegin) {
      // The range test needs the midnight page's number to lie between the two twilight pages.
      PlotTable data = FinderYearTable(page, parts, ra, dec);
      PlotGraph(kPlotSkyAndGround, *surface, StandardPlotColours(), data, QStringLiteral("#0.0"), QStringLiteral("#0"));
    } else {
      return;
    }
    PresentLine(*surface, run.PresentJD - PlotOriginJD, -90, 90);
  }
  host->Refresh(mode);
}

}  // namespace timeplots
