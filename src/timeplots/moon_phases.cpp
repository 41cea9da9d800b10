/*
 * Lists mean Moon phases by lunation, starting from the map month, and selects the row nearest the
 * current Julian day. MoonPhasesTable refreshes the night values, takes its start from
 * FirstLunation, then passes each phase through MeanLunarPhaseJD and PhaseLine. The dates follow
 * the mean motion, without periodic corrections.
 */
#include "timeplots/moon_phases.h"

#include "astro/calendar.h"
#include "astro/night_info.h"
#include "astro/sky_time.h"
#include "core/map_time.h"
#include "core/text_helpers.h"

#include <cmath>

namespace timeplots {

namespace {

constexpr double kLunationsPerYear = 12.3685;
constexpr double kLunationsPerCentury = 1236.85;
constexpr double kNewMoonOf2000 = 2451550.09765;
constexpr double kSynodicMonth = 29.530588853;

struct Phase {
  double Fraction;
  const char* Name;
};
constexpr Phase kPhases[] = {
    {0.0, "New Moon"}, {0.25, "First Quarter"}, {0.5, "Full Moon   "}, {0.75, "Last Quarter"}};

QString PhaseLine(double jd, const Phase& phase) {
  double year = 0;
  double month = 0;
  double day = 0;
  double hours = 0;
  const QString dateText = astro::JdToDate(jd, year, month, day, hours);
  QString label;
  // The month and year stand on the new moon's row, which heads its lunation; the other phases get
  // a blank label.
  if (phase.Fraction == 0) label = astro::MonthName(month) + u' ' + QString::number(static_cast<int>(year));
  return core::FitToWidth(label, 20, 0) + core::FitToWidth(QString::fromLatin1(phase.Name), 20, 0) +
         core::FitToWidth(dateText, 30, 0) + core::FitToWidth(astro::DateWeekdayName(jd), 15, 0);
}

}  // namespace

// A whole k is a new moon and k + 0.5 the full moon after it; k = 0 returns kNewMoonOf2000.
double MeanLunarPhaseJD(double k) {
  const double t = k / kLunationsPerCentury;
  return kNewMoonOf2000 + kSynodicMonth * k + 0.0001337 * t * t - 0.000000150 * t * t * t +
         0.00000000073 * t * t * t * t;
}

int FirstLunation(int year, int month) {
  // January 2008 gives about 100.03, floored to 100. Unlike a cast alone, floor also rounds down
  // for years before 2000.
  return static_cast<int>(std::floor((year + month / 12.0 + 1.5 / 365 - 2000) * kLunationsPerYear));
}

TableLines MoonPhasesTable(const TableProgress& progress) {
  // Must come first, since CurrentJulianDay serves below as the fallback month and for the
  // selection.
  astro::ComputeNightInfo(astro::kNightInfoFull);
  TableLines table;
  core::MapTimeFields time;
  if (!core::ParseMapTime(core::MapTimeText, time)) {
    // Without a readable map time the month of the sky time serves.
    const core::CalendarDate date = core::SplitJulianDay(astro::CurrentJulianDay);
    time.Year = static_cast<int>(date.Year);
    time.Month = static_cast<int>(date.Month);
  }
  const int k0 = FirstLunation(time.Year, time.Month);
  double best = 1e32;
  const QString dashes(200, u'-');
  for (int c = k0; c < k0 + kLunationsListed; ++c) {
    for (const Phase& phase : kPhases) {
      const double jd = MeanLunarPhaseJD(c + phase.Fraction);
      table.Lines << PhaseLine(jd, phase);
      const double distance = std::fabs(jd - astro::CurrentJulianDay);
      // The strict comparison keeps the earlier row on a tie. The index counts the dashed lines
      // too.
      if (distance < best) {
        best = distance;
        table.Selected = static_cast<int>(table.Lines.size()) - 1;
      }
    }
    table.Lines << dashes;
    if (progress) progress(c - k0, kLunationsListed - 1);
  }
  return table;
}

}  // namespace timeplots
