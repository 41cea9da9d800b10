#include "astro/night_info.h"

#include "astro/angles.h"
#include "astro/body_records.h"
#include "astro/calendar.h"
#include "astro/ephemeris_helpers.h"
#include "astro/moon_ephemeris.h"
#include "astro/night_report.h"
#include "astro/planet_table.h"
#include "astro/precession.h"
#include "astro/rise_set.h"
#include "astro/sidereal_time.h"
#include "astro/sky_coordinates.h"
#include "astro/sky_time.h"
#include "astro/sun_moon_low.h"
#include "astro/vsop87.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/map_time.h"
#include "core/observer_site.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <vector>

namespace astro {

double NoonJD = 0;
double SunsetJD = 0;
double CivilDuskJD = 0;
double NauticalDuskJD = 0;
double AstronomicalDuskJD = 0;
double MidnightJD = 0;
double AstronomicalDawnJD = 0;
double NauticalDawnJD = 0;
double CivilDawnJD = 0;
double SunriseJD = 0;
double AstronomicalNightHours = 0;
double MoonriseJD = 0;
double MoonTransitJD = 0;
double MoonsetJD = 0;
double NightInfoJD = 0;

void ResetNightEvents() {
  for (double* value : {&NoonJD, &SunsetJD, &CivilDuskJD, &NauticalDuskJD, &AstronomicalDuskJD, &MidnightJD,
                        &AstronomicalDawnJD, &NauticalDawnJD, &CivilDawnJD, &SunriseJD, &AstronomicalNightHours,
                        &MoonriseJD, &MoonTransitJD, &MoonsetJD, &NightInfoJD}) {
    *value = 0;
  }
}

namespace {

constexpr double kSiderealPerSolar = 1.002737908;
// Altitudes of the Sun's centre: rising and setting, then the civil,
// nautical and astronomical twilights.
constexpr float kSunRiseAltitude = -0.83333f;
constexpr int kSunAltitudeCount = 4;
constexpr double kSunAltitudes[kSunAltitudeCount] = {kSunRiseAltitude, -6, -12, -18};
constexpr int kAstronomical = 3;
// The events each of those altitudes gives: the setting crossing (sunset,
// then the dusks) and the rising crossing (sunrise, then the dawns).
struct SunEventPair {
  double* Setting;
  double* Rising;
};
const SunEventPair kSunEvents[kSunAltitudeCount] = {{&SunsetJD, &SunriseJD},
                                                    {&CivilDuskJD, &CivilDawnJD},
                                                    {&NauticalDuskJD, &NauticalDawnJD},
                                                    {&AstronomicalDuskJD, &AstronomicalDawnJD}};
// The Moon's geocentric place reaches this altitude when its upper limb is on
// the horizon (mean parallax, semidiameter and refraction), degrees.
constexpr double kMoonRiseAltitude = 0.125;
// A rise, transit or set computation for one day starts from an approximation
// that may lie some way from the crossing it ends on: the days searched reach
// this far beyond the span of interest.
constexpr double kDayMargin = 0.25;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Two crossings of a kind closer than this are one crossing, hours.
constexpr double kSameCrossingHours = 1.0 / 60;

// The Sun's semidiameter at 1 AU, arc seconds.
constexpr double kSunSemiDiameterAt1Au = 959.63;

// The span of time the night's events are taken from.
struct Window {
  double From = 0;
  double To = 0;
  bool Holds(double jd) const { return jd >= From && jd < To; }
};

// 0h UT of the universal day that holds jd.
double DayStart(double jd) { return std::floor(jd - 0.5) + 0.5; }

// The 0h Julian days of the universal days that meet [from, to].
std::vector<double> DaysMeeting(double from, double to) {
  std::vector<double> days;
  for (double day = DayStart(from); day <= to; day += 1) {
    days.push_back(day);
  }
  return days;
}

struct Place {
  double RA = 0;   // hours
  double Dec = 0;  // degrees
};

// Places of a body referred to the equinox of their date, computed once for
// each instant a run asks for.
class PlaceCache {
 public:
  using Source = std::function<bool(double jd, Place& place)>;
  explicit PlaceCache(Source source) : source_(std::move(source)) {}

  bool At(double jd, Place& place) {
    const auto found = places_.find(jd);
    if (found != places_.end()) {
      place = found->second;
      return true;
    }
    if (!source_(jd, place)) {
      return false;
    }
    places_[jd] = place;
    return true;
  }

 private:
  Source source_;
  std::map<double, Place> places_;
};

// The Sun's geometric place of the mean equator and equinox of the date.
bool SunPlaceOfDate(double jd, Place& place) {
  double x = 0;
  double y = 0;
  double z = 0;
  if (SunRectangular(jd, 0, x, y, z) != SeriesFileStatus::Ok) {
    return false;
  }
  const double r = std::sqrt(x * x + y * y + z * z);
  place.RA = Atan2Deg(y, x) / 15;
  place.Dec = SignedDeclination(AsinDeg(z / r));
  return true;
}

// The Moon's geocentric place of the mean equator and equinox of the date.
bool MoonPlaceOfDate(double jd, Place& place) {
  MoonGeocentricPlace moon;
  if (MoonGeocentric(jd, moon) != SeriesFileStatus::Ok) {
    return false;
  }
  EclipticToRaDec(moon.Longitude, moon.Latitude, MeanObliquity(jd), place.RA, place.Dec);
  return true;
}

// The crossings found on a set of universal days, as Julian days.
struct Crossings {
  std::vector<double> Rise;
  std::vector<double> Transit;
  std::vector<double> Set;
};

// Runs the rise, transit and set computation with places tabulated one day
// apart for each day, at the standard altitude h0. False when a place cannot
// be computed.
bool FindCrossings(PlaceCache& places, double h0, const std::vector<double>& days, double latitude,
                   double westLongitude, Crossings& found) {
  for (const double day : days) {
    Place p[3];
    for (int k = 0; k < 3; ++k) {
      if (!places.At(day + k - 1, p[k])) {
        return false;
      }
    }
    float rise = 0;
    float transit = 0;
    float set = 0;
    // A day can hold a second crossing of a kind (near its ends, or where the
    // body culminates close to h0) that the single rise and set leave out.
    DayCrossings all;
    RiseTransitSet(h0, 0, SiderealTimeAt0hOf(day), p[0].RA, p[0].Dec, p[1].RA, p[1].Dec, p[2].RA, p[2].Dec,
                   latitude, westLongitude, rise, transit, set, &all);
    const auto keep = [day](float hours, std::vector<double>& list) {
      if (hours < kMarkerThreshold) {
        list.push_back(day + hours / 24.0);
      }
    };
    keep(rise, found.Rise);
    keep(transit, found.Transit);
    keep(set, found.Set);
    const auto keepOthers = [day](const std::vector<double>& hours, float reported, std::vector<double>& list) {
      for (const double h : hours) {
        if (reported >= kMarkerThreshold || std::fabs(h - reported) > kSameCrossingHours) {
          list.push_back(day + h / 24.0);
        }
      }
    };
    keepOthers(all.Rises, rise, found.Rise);
    keepOthers(all.Sets, set, found.Set);
  }
  return true;
}

// The crossing inside the window nearest to `near`, or kNoEventJD.
double NearestInside(const std::vector<double>& crossings, const Window& window, double near) {
  double best = kNoEventJD;
  for (const double jd : crossings) {
    if (window.Holds(jd) && (best == kNoEventJD || std::fabs(jd - near) < std::fabs(best - near))) {
      best = jd;
    }
  }
  return best;
}

// The earliest of the crossings inside the window, or kNoEventJD: the one
// nearest to the window's start.
double FirstInside(const std::vector<double>& crossings, const Window& window) {
  return NearestInside(crossings, window, window.From);
}

// What one run carries from step to step.
struct Run {
  int16_t mode = 0;
  double latitude = 0;
  double westLongitude = 0;
  double timeZoneOffset = 0;
  Window night;
  NightReportValues* report = nullptr;
};

// The sky time from the map time text, or from CurrentJulianDay in the modes
// from 10 on.
void ComputeSkyTime(const Run& run) {
  const double z = run.timeZoneOffset;
  if (run.mode >= kNightInfoFromJulianDay) {
    LocalClockHours = static_cast<float>((CurrentJulianDay - JulianDayAt0h) * 24 + z);
  } else {
    core::MapTimeFields time;
    if (core::ParseMapTime(core::MapTimeText, time)) {
      LocalClockHours = static_cast<float>(time.Hour + time.Minute / 60.0 + time.Second / 3600.0);
      JulianDayAt0h = JulianDay(time.Year, time.Month, time.Day);
    }
    CurrentJulianDay = JulianDayAt0h + (LocalClockHours - z) / 24;
  }
  SiderealTimeAt0h = SiderealTimeAt0hOf(JulianDayAt0h);
  float greenwich = static_cast<float>((LocalClockHours - z) * kSiderealPerSolar + SiderealTimeAt0h);
  GreenwichSiderealTime = NormalizeAngle(greenwich, 2);
  float local = static_cast<float>(GreenwichSiderealTime - run.westLongitude / 15);
  LocalSiderealTime = NormalizeAngle(local, 2);
}

// The Sun's events and the window of the night. Returns false, changing
// nothing, when the Sun's places cannot be computed.
bool ComputeSunEvents(Run& run) {
  // The local calendar date of the map time, in universal time.
  const double localDate = JulianDayAt0h - run.timeZoneOffset / 24;
  const std::vector<double> days = DaysMeeting(localDate - kDayMargin, localDate + 2 + kDayMargin);
  PlaceCache places(SunPlaceOfDate);
  Crossings crossings[kSunAltitudeCount];
  for (int i = 0; i < kSunAltitudeCount; ++i) {
    if (!FindCrossings(places, kSunAltitudes[i], days, run.latitude, run.westLongitude, crossings[i])) {
      return false;
    }
  }
  const std::vector<double>& transits = crossings[0].Transit;
  // The transit on the local date opens the night, the next one closes it.
  double noon = NearestInside(transits, {localDate, localDate + 1}, localDate + 0.5);
  if (noon == kNoEventJD) {
    noon = NearestInside(transits, {-kInfinity, kInfinity}, localDate + 0.5);
  }
  if (noon == kNoEventJD) {
    return false;
  }
  double nextNoon = NearestInside(transits, {noon + 0.5, noon + 1.5}, noon + 1);
  if (nextNoon == kNoEventJD) {
    nextNoon = noon + 1;
  }
  run.night = {noon, nextNoon};

  NoonJD = noon;
  NightInfoJD = CurrentJulianDay;
  for (int i = 0; i < kSunAltitudeCount; ++i) {
    *kSunEvents[i].Setting = FirstInside(crossings[i].Set, run.night);
    *kSunEvents[i].Rising = FirstInside(crossings[i].Rise, run.night);
  }

  // The time with the Sun below -18 degrees within the night.
  const bool dusk = AstronomicalDuskJD != kNoEventJD;
  const bool dawn = AstronomicalDawnJD != kNoEventJD;
  if (dusk || dawn) {
    AstronomicalNightHours = ((dawn ? AstronomicalDawnJD : run.night.To) -
                              (dusk ? AstronomicalDuskJD : run.night.From)) * 24;
  } else {
    // No crossing: the Sun stays on one side of -18 degrees all night; its
    // lowest altitude (at midnight) tells which.
    Place sun;
    places.At(DayStart(noon + 0.5), sun);
    const double lowest = SignedDeclination(AsinDeg(SinDeg(run.latitude) * SinDeg(sun.Dec) -
                                                    CosDeg(run.latitude) * CosDeg(sun.Dec)));
    AstronomicalNightHours = lowest < kSunAltitudes[kAstronomical] ? 24 : 0;
  }
  return true;
}

// Midnight: the transit of the point opposite the Sun inside the night. The
// point moves with the Sun, a degree a day: the transit found from its place
// at noon is corrected by the hour angle the point has at that time, from its
// place then.
void ComputeMidnight(const Run& run) {
  MidnightJD = kNoEventJD;
  const auto oppositePoint = [](double jd, float& ra, double& dec) {
    SunArray sun{};
    SunPositionLowAccuracy(jd, sun);
    double sunRa = sun[kSunLatitude];
    dec = sun[kSunLongitude];
    EclipticToEquatorial(sunRa, dec);
    ra = static_cast<float>(sunRa + 12);
    NormalizeAngle(ra, 2);
    dec = -dec;
  };
  for (const double day : DaysMeeting(run.night.From, run.night.To)) {
    float opposite = 0;
    double dec = 0;
    oppositePoint(day + 0.5, opposite, dec);
    float h0 = 0;
    const float sidereal0h = static_cast<float>(SiderealTimeAt0hOf(day));
    const float hours = RiseSetTime(0, sidereal0h, opposite, dec, static_cast<float>(run.latitude),
                                    static_cast<float>(run.westLongitude), h0);
    oppositePoint(day + hours / 24.0, opposite, dec);
    const double localSidereal = sidereal0h + hours * kSiderealPerSolar - run.westLongitude / 15;
    const double hourAngle = NormalizeCycle((localSidereal - opposite) * 15 + 180, 2) - 180;
    const double jd = day + (hours - hourAngle / 15 / kSiderealPerSolar) / 24.0;
    if (run.night.Holds(jd)) {
      MidnightJD = jd;
      if (run.report != nullptr) {
        run.report->OppositeRA = opposite;
      }
      return;
    }
  }
}

// The row of the planet table that holds a body.
PlanetTableEntry& TableRow(Body body) { return PlanetTable[*PlanetTableRow(body)]; }

// Writes a body's place and apparent size into its row of the planet table.
PlanetTableEntry& WriteTableRow(Body body, double ra, double dec, double size) {
  PlanetTableEntry& row = TableRow(body);
  row.RA = static_cast<float>(ra);
  row.Dec = static_cast<float>(dec);
  row.Size = static_cast<float>(size);
  return row;
}

// The Sun's row of the planet table.
void ComputeSunRow() {
  double ra = 0;
  double dec = 0;
  BodyPosition sun;
  if (SunPosition(CurrentJulianDay, ra, dec, sun) == SeriesFileStatus::Ok) {
    WriteTableRow(Body::Sun, ra, dec, kSunSemiDiameterAt1Au / (60 * sun.SunDistance));
  }
}

// The Moon's row of the planet table.
void ComputeMoonRow(double sunLongitude) {
  MoonArray low{};
  MoonPositionLowAccuracy(CurrentJulianDay, low);
  double ra = 0;
  double dec = 0;
  BodyPosition moon;
  if (MoonEphemeris(CurrentJulianDay, 0, ra, dec, moon) != SeriesFileStatus::Ok) {
    return;
  }
  PlanetTableEntry& row = WriteTableRow(Body::Moon, ra, dec, moon.SemiDiameter);
  row.LongitudeFromSun = static_cast<float>(low[kMoonLongitude] - sunLongitude);
  row.IlluminatedPercent = static_cast<float>(low[kMoonIlluminated]);
}

// The Moon's rising, transit and setting inside the night.
void ComputeMoonEvents(const Run& run) {
  PlaceCache places(MoonPlaceOfDate);
  Crossings crossings;
  const std::vector<double> days = DaysMeeting(run.night.From - kDayMargin, run.night.To + kDayMargin);
  if (!FindCrossings(places, kMoonRiseAltitude, days, run.latitude, run.westLongitude, crossings)) {
    return;
  }
  MoonriseJD = FirstInside(crossings.Rise, run.night);
  MoonTransitJD = FirstInside(crossings.Transit, run.night);
  MoonsetJD = FirstInside(crossings.Set, run.night);
}

// The planets' rows of the planet table; a planet without a place keeps its row.
void ComputePlanetRows(PlanetCircumstanceTable& table) {
  const int pluto = *PlanetTableRow(Body::Pluto);
  for (int row = 0; row <= pluto; ++row) {
    table[row + 1].RA = PlanetTable[row].RA;
    table[row + 1].Dec = PlanetTable[row].Dec;
    table[row + 1].EquatorialDiameter = PlanetTable[row].Size;
  }
  AllPlanetsTable(CurrentJulianDay, table);
  PlutoTableRow(CurrentJulianDay, table);
  for (int row = 0; row <= pluto; ++row) {
    PlanetTable[row].RA = static_cast<float>(table[row + 1].RA);
    PlanetTable[row].Dec = static_cast<float>(table[row + 1].Dec);
    PlanetTable[row].Size = static_cast<float>(table[row + 1].EquatorialDiameter);
  }
}

// The observing site as the run uses it.
void ReadSite(Run& run) {
  core::ReadObserverLocation();
  run.latitude = core::SiteLatitude;
  run.westLongitude = core::SiteLongitude;
  run.timeZoneOffset = core::TimeZoneOffset;
}

void RunNightInfo(int16_t mode, const NightTarget* activeObject, QStringList* reportLines) {
  if (core::StartingUp != 0) {
    return;
  }
  NightReportValues values;
  Run run;
  run.mode = mode;
  run.report = reportLines != nullptr ? &values : nullptr;
  ReadSite(run);

  ComputeSkyTime(run);
  if (mode == kNightInfoSkyTimeOnly) {
    core::MapTimeLabel = core::MapTimeText;
    return;
  }

  SunArray sunLow{};
  SunPositionLowAccuracy(CurrentJulianDay, sunLow);

  // Without the Sun's transits the night is taken from local noon to local
  // noon by the clock.
  const double localNoon = JulianDayAt0h - run.timeZoneOffset / 24 + 0.5;
  run.night = {localNoon, localNoon + 1};
  ComputeSunEvents(run);

  ComputeSunRow();
  ComputeMidnight(run);
  ComputeMoonRow(sunLow[kSunLongitude]);
  ComputeMoonEvents(run);

  PlanetCircumstanceTable planets{};
  if (mode != kNightInfoFromJulianDay) {
    ComputePlanetRows(planets);
  }
  if (reportLines == nullptr) {
    return;
  }

  values.MapTimeText = core::MapTimeText;
  values.GmtOffsetText = core::SiteBoxes.GmtOffset;
  values.Latitude = run.latitude;
  values.WestLongitude = run.westLongitude;
  values.TimeZoneOffset = run.timeZoneOffset;
  values.JulianDayAt0h = JulianDayAt0h;
  values.CurrentJulianDay = CurrentJulianDay;
  values.SiderealTimeAt0h = SiderealTimeAt0h;
  values.GreenwichSiderealTime = GreenwichSiderealTime;
  values.LocalSiderealTime = LocalSiderealTime;
  const PlanetTableEntry& sunRow = TableRow(Body::Sun);
  values.SunRA = sunRow.RA;
  values.SunDec = sunRow.Dec;
  values.Sunset = SunsetJD;
  values.CivilDusk = CivilDuskJD;
  values.NauticalDusk = NauticalDuskJD;
  values.AstronomicalDusk = AstronomicalDuskJD;
  values.AstronomicalDawn = AstronomicalDawnJD;
  values.NauticalDawn = NauticalDawnJD;
  values.CivilDawn = CivilDawnJD;
  values.Sunrise = SunriseJD;
  values.AstronomicalNightHours = AstronomicalNightHours;
  values.Midnight = MidnightJD;
  values.Noon = NoonJD;
  const PlanetTableEntry& moonRow = TableRow(Body::Moon);
  values.MoonRA = moonRow.RA;
  values.MoonDec = moonRow.Dec;
  values.MoonIlluminatedPercent = moonRow.IlluminatedPercent;
  values.Moonrise = MoonriseJD;
  values.MoonTransit = MoonTransitJD;
  values.Moonset = MoonsetJD;
  values.Planets = planets;
  values.Targets[0] = *activeObject;
  ReadNightTargets(core::CurrentChartState.RootFolder, planets, values.Targets);
  *reportLines = NightReportLines(values);
}

}  // namespace

void ComputeNightInfo(int16_t mode) { RunNightInfo(mode, nullptr, nullptr); }

void ComputeSkyTimeOfMapTime() {
  Run run;
  run.mode = kNightInfoSkyTimeOnly;
  ReadSite(run);
  ComputeSkyTime(run);
}

QStringList NightInformationReport(const NightTarget& activeObject) {
  QStringList lines;
  RunNightInfo(kNightInfoReport, &activeObject, &lines);
  return lines;
}

}  // namespace astro
