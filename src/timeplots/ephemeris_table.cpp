/*
 * Builds the ephemeris table as lines of text, a header and then one row per day, each a chain of
 * fields closed by bars. MakeEphemerisTable moves the program's shared sky time to each day, has
 * ComputeNightInfo refill the shared night events and PlanetTable, and turns those values and the
 * results of PlanetEphemeris into fields. Header and rows walk the same two column arrays with the
 * same tick tests, which keeps their columns in step. The shared state is recomputed for the map
 * time on the way out.
 */
#include "timeplots/ephemeris_table.h"

#include "astro/angles.h"
#include "astro/body_records.h"
#include "astro/calendar.h"
#include "astro/night_info.h"
#include "astro/planet_ephemeris.h"
#include "astro/planet_table.h"
#include "astro/sky_time.h"
#include "core/julian_day_split.h"
#include "core/number_text.h"
#include "core/observer_site.h"
#include "core/text_helpers.h"

#include <cmath>

namespace timeplots {

// The blanks pad a short number and the cut from the right sets the width: 7 with the suffix "%|"
// and width 5 becomes two blanks and "7%|". Text longer than the width loses its first characters.
QString RightField(double value, QStringView picture, QStringView suffix, int width) {
  const QString body = QStringLiteral("      ") + core::Format(value, picture) + suffix.toString();
  return body.right(width);
}

namespace {

const QString kBar = QStringLiteral("|");

// The sky-time columns of the Sun and the Moon, in table order: the box, the
// column's header and how its value is written.
enum class Form { SunPlace, SunConstellation, Clock, Duration, MoonPlace, MoonConstellation, Illumination, Elongation };
// Event points at a shared variable instead of holding a value, so each table row reads what
// ComputeNightInfo last put there.
struct Column {
  int Box;
  const char* Header;
  Form Kind;
  const double* Event = nullptr;  // for Clock
};
// The order here is the order in the table, not that of the box numbers: sunrise, box 2, comes
// only after the dawns. A header must be as wide as the field SkyColumnText writes under it, as
// "ilum|" is for its width of 5.
const Column kSkyColumns[] = {
    {kSunPlaceBox, "SUN:RA  | DEC   |", Form::SunPlace},
    {kSunTransitBox, "trans  |", Form::Clock, &astro::NoonJD},
    {kSunConstellationBox, "con|", Form::SunConstellation},
    {kSunsetBox, "sunset |", Form::Clock, &astro::SunsetJD},
    {kCivilDuskBox, "TwE:civ|", Form::Clock, &astro::CivilDuskJD},
    {kNauticalDuskBox, "TwE:nau|", Form::Clock, &astro::NauticalDuskJD},
    {kAstronomicalDuskBox, "TwE:ast|", Form::Clock, &astro::AstronomicalDuskJD},
    {kMidnightBox, "mdnight|", Form::Clock, &astro::MidnightJD},
    {kAstronomicalDawnBox, "TwB:ast|", Form::Clock, &astro::AstronomicalDawnJD},
    {kNauticalDawnBox, "TwB:nau|", Form::Clock, &astro::NauticalDawnJD},
    {kCivilDawnBox, "TwB:civ|", Form::Clock, &astro::CivilDawnJD},
    {kSunriseBox, "sunrise|", Form::Clock, &astro::SunriseJD},
    {kNightDurationBox, "NWindow|", Form::Duration},
    {kMoonPlaceBox, "MOON:RA | DEC   |", Form::MoonPlace},
    {kMoonConstellationBox, "con|", Form::MoonConstellation},
    {kMoonriseBox, "MoonRs |", Form::Clock, &astro::MoonriseJD},
    {kMoonTransitBox, "MoonTr |", Form::Clock, &astro::MoonTransitJD},
    {kMoonsetBox, "MoonSt |", Form::Clock, &astro::MoonsetJD},
    {kMoonIlluminationBox, "ilum|", Form::Illumination},
    {kMoonElongationBox, "elong|", Form::Elongation},
};

// The columns of each ticked planet, in table order, with their headers
// (the place's header follows the planet's three letters).
enum class PlanetForm { Place, Constellation, Magnitude, Phase, Elongation, Distance, Rise, Transit, Set, Illumination };
struct PlanetColumn {
  int Box;  // -1: the planet's own box
  const char* Header;
  PlanetForm Kind;
};
// Rise, transit and set follow each other here although their boxes are 33, 35 and 34. Apart from
// the place, one box switches its column for every ticked planet at once.
const PlanetColumn kPlanetColumns[] = {
    {-1, ": RA | DEC   |", PlanetForm::Place},
    {kPlanetConstellationBox, "con|", PlanetForm::Constellation},
    {kPlanetMagnitudeBox, " mag|", PlanetForm::Magnitude},
    {kPlanetPhaseBox, "phase|", PlanetForm::Phase},
    {kPlanetElongationBox, "elong|", PlanetForm::Elongation},
    {kPlanetDistanceBox, "disAU|", PlanetForm::Distance},
    {kPlanetRiseBox, " Rise  |", PlanetForm::Rise},
    {kPlanetTransitBox, "Transit|", PlanetForm::Transit},
    {kPlanetSetBox, "  Set  |", PlanetForm::Set},
    {kPlanetIlluminationBox, "ilum|", PlanetForm::Illumination},
};
// Three letters per planet in box order, cut out by position: planet 2 starts at offset 6, "Mar".
constexpr char kPlanetLetters[] = "MerVenMarJupSatUraNepPlu";

QString PlaceText(double ra, double dec) {
  return core::FormatSexagesimal(ra, 30) + kBar + core::FormatSexagesimal(dec, 31) + kBar;
}

// The local clock time of a universal Julian day, or "[*NO**]".
QString ClockText(double jd) { return core::FormatSexagesimal(jd, 3, core::TimeZoneOffset) + kBar; }

// The local clock time of a universal hour of the day, or "[*NO**]" from 999 on.
QString HourClockText(double hours) {
  // Tested before the offset is added, because reducing the mark to 24 hours would turn it into an
  // ordinary clock time.
  if (hours >= 999) return core::FormatSexagesimal(astro::kNoEventJD, 3) + kBar;
  // With an offset of 2 hours, 23.5 becomes 25.5 and is brought back to 1.5, half past one; the
  // change of date is not shown.
  return core::FormatSexagesimal(core::ReduceKeepingEnds(hours + core::TimeZoneOffset, 24), 2) + kBar;
}

QString SkyColumnText(const Column& column, const astro::ConstellationLimitTable& limits) {
  // Rows 8 and 9 hold the Sun and the Moon of the last ComputeNightInfo, so that call must already
  // have been made for the row's day.
  const astro::PlanetTableEntry& sun = astro::PlanetTable[8];
  const astro::PlanetTableEntry& moon = astro::PlanetTable[9];
  switch (column.Kind) {
    case Form::SunPlace: return PlaceText(sun.RA, sun.Dec);
    case Form::SunConstellation: return astro::FindConstellation(sun.RA, sun.Dec, limits) + kBar;
    case Form::Clock: return ClockText(*column.Event);
    case Form::Duration: return core::FormatSexagesimal(astro::AstronomicalNightHours, 2) + kBar;
    case Form::MoonPlace: return PlaceText(moon.RA, moon.Dec);
    case Form::MoonConstellation: return astro::FindConstellation(moon.RA, moon.Dec, limits) + kBar;
    case Form::Illumination: return RightField(moon.IlluminatedPercent, u"##0", u"%|", 5);
    case Form::Elongation: return RightField(moon.LongitudeFromSun, u"##0", u"\u00BA|", 6);
  }
  return {};
}

// Formats the results of one PlanetEphemeris call; the caller comes here only when that call
// succeeded, since otherwise ra, dec and body hold no place to print.
QString PlanetColumnText(PlanetForm kind, double ra, double dec, const astro::BodyPosition& body,
                         const astro::ConstellationLimitTable& limits) {
  switch (kind) {
    case PlanetForm::Place: return PlaceText(ra, dec);
    case PlanetForm::Constellation:
      return astro::FindConstellation(static_cast<float>(ra), static_cast<float>(dec), limits) + kBar;
    case PlanetForm::Magnitude: return RightField(body.Magnitude, u"#0.0;-0.0", u"|", 5);
    case PlanetForm::Phase: return RightField(body.PhaseAngle, u"##0", u"\u00BA|", 6);
    case PlanetForm::Elongation: return RightField(body.Elongation, u"##0", u"\u00BA|", 6);
    case PlanetForm::Distance: return RightField(body.SunDistance, u"#0.00", u"|", 6);
    case PlanetForm::Rise: return HourClockText(body.RiseHours);
    case PlanetForm::Transit: return HourClockText(body.TransitHours);
    case PlanetForm::Set: return HourClockText(body.SetHours);
    case PlanetForm::Illumination: return RightField(body.Illumination, u"##0", u"%|", 5);
  }
  return {};
}

bool PlanetColumnShown(const PlanetColumn& column, int planet, const EphemerisTableOptions& options) {
  // A negative Box stands for the planet's own tick: for Mars, planet 2, that is box 22.
  return options.Ticked[static_cast<std::size_t>(column.Box < 0 ? kFirstPlanetBox + planet : column.Box)];
}

QString PlanetColumnHeader(const PlanetColumn& column, int planet) {
  QString header = QString::fromLatin1(column.Header);
  // Only the place carries the letters, as in "Mar: RA |"; the columns after it belong to that
  // planet until the next place begins.
  if (column.Kind == PlanetForm::Place) header.prepend(QString::fromLatin1(kPlanetLetters + 3 * planet, 3));
  return header;
}

// The date part: year, month and day right-aligned, the weekday, "|".
QString DatePart(double jdAt0h) {
  const core::CalendarDate date = core::SplitJulianDay(jdAt0h);
  // Widths 4, 2, 2 and 10 with three blanks between them make 21, the width of the date part in
  // kTableHeaderStart.
  return core::FitToWidth(QString::number(static_cast<int>(date.Year)), 4, -1) + u' ' +
         core::FitToWidth(QString::number(static_cast<int>(date.Month)), 2, -1) + u' ' +
         core::FitToWidth(QString::number(static_cast<int>(date.Day)), 2, -1) + u' ' +
         core::FitToWidth(astro::WeekdayName(jdAt0h), 10, 0) + kBar;
}

// Puts the sky time and the night back for the map time on every way out.
struct MapTimeRestorer {
  // A destructor does this so that it also happens when a row or the progress callback throws,
  // after the loop has overwritten the shared dates.
  ~MapTimeRestorer() { astro::ComputeNightInfo(astro::kNightInfoFull); }
};

}  // namespace

QString EphemerisTableHeader(const EphemerisTableOptions& options) {
  QString header = QString::fromLatin1(kTableHeaderStart);
  for (const Column& column : kSkyColumns) {
    if (options.Ticked[static_cast<std::size_t>(column.Box)]) header += QString::fromUtf8(column.Header);
  }
  for (int p = 0; p < kPlanetCount; ++p) {
    // An unticked planet loses all its columns, even when the boxes for magnitude, rise and the
    // like are ticked.
    if (!options.Ticked[static_cast<std::size_t>(kFirstPlanetBox + p)]) continue;
    for (const PlanetColumn& column : kPlanetColumns) {
      if (PlanetColumnShown(column, p, options)) header += PlanetColumnHeader(column, p);
    }
  }
  return header;
}

TableLines MakeEphemerisTable(const astro::ConstellationLimitTable& limits, const EphemerisTableOptions& options,
                              const TableProgress& progress) {
  MapTimeRestorer restore;
  // Brings the shared time to the map time first, because the month is read from CurrentJulianDay
  // below.
  astro::ComputeNightInfo(astro::kNightInfoFull);
  TableLines table;
  table.Lines << EphemerisTableHeader(options);

  // The first day of the universal calendar month of the map time.
  const core::CalendarDate now = core::SplitJulianDay(astro::CurrentJulianDay);
  // Worked out before the loop, which overwrites CurrentJulianDay; every row's date is counted
  // from this fixed day.
  const double start = astro::JulianDay(now.Year, now.Month, 1);
  const int n = options.SpanDays > 0 ? options.SpanDays : kSpanDays[0];

  // Starts a day early and includes n: a span of 31 with the map time in March gives 33 rows, from
  // the last day of February to 1 April.
  for (int i = -1; i <= n; ++i) {
    // Both dates have to be set before ComputeNightInfo, which starts from them in this mode, and
    // the call has to come before any field of the row is read.
    astro::JulianDayAt0h = start + i;
    astro::CurrentJulianDay = astro::JulianDayAt0h;
    astro::ComputeNightInfo(astro::kNightInfoFromJulianDay);

    QString row = DatePart(astro::JulianDayAt0h) + core::FormatSexagesimal(astro::LocalSiderealTime, 2) + kBar;
    for (const Column& column : kSkyColumns) {
      if (options.Ticked[static_cast<std::size_t>(column.Box)]) row += SkyColumnText(column, limits);
    }
    for (int p = 0; p < kPlanetCount; ++p) {
      if (!options.Ticked[static_cast<std::size_t>(kFirstPlanetBox + p)]) continue;
      double ra = 0;
      double dec = 0;
      astro::BodyPosition body;
      QString failedFile;
      const astro::SeriesFileStatus status =
          astro::PlanetEphemeris(static_cast<int16_t>(p), astro::JulianDayAt0h, ra, dec, body, nullptr, &failedFile);
      // Only the first failure is kept, so the caller has a single file to report; the later
      // planets and days are still tried.
      if (status != astro::SeriesFileStatus::Ok && table.SeriesStatus == astro::SeriesFileStatus::Ok) {
        table.SeriesStatus = status;
        table.FailedFile = failedFile;
      }
      for (const PlanetColumn& column : kPlanetColumns) {
        if (!PlanetColumnShown(column, p, options)) continue;
        if (status == astro::SeriesFileStatus::Ok) {
          row += PlanetColumnText(column.Kind, ra, dec, body, limits);
        } else {
          // Without the planet's place its fields stay blank, in their width.
          const QString header = PlanetColumnHeader(column, p);
          // The place header holds two fields, so a failed Mercury gets 8 blanks, a bar, 7 blanks
          // and a bar, and the columns to its right stay under their headers.
          for (const QString& field : header.split(kBar, Qt::SkipEmptyParts)) row += QString(field.size(), u' ') + kBar;
        }
      }
    }
    table.Lines << row;
    // The parameter is empty by default, and calling an empty std::function throws. The steps
    // passed run from -1 to n.
    if (progress) progress(i, n);
  }
  table.Selected = 0;
  return table;
}

}  // namespace timeplots
