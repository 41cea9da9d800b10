// The day-by-day ephemeris table and the Moon's phases: their layout, and
// their values against ERFA's sidereal time and PyEphem's tables
// (tools/oracle/ephemeris_table.py, tools/oracle/moon_phases.py).
#include "timeplots/ephemeris_table.h"
#include "timeplots/moon_phases.h"

#include "astro/astro_state.h"
#include "astro/calendar.h"
#include "astro/night_info.h"
#include "astro/oracle_table.h"
#include "astro/series_fixture.h"
#include "astro/sky_time.h"
#include "astro/solar_fixture.h"
#include "core/map_time.h"
#include "core/observer_site.h"

#if ORVANTIX_HAVE_ERFA
#include <erfa.h>
#endif

#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace {

using timeplots::EphemerisTableOptions;
using timeplots::TableLines;

constexpr double kMinuteOfDay = 1.0 / 1440;
const astro::ConstellationLimitTable kNoConstellations{};

EphemerisTableOptions Ticked(std::initializer_list<int> boxes, int days = timeplots::kSpanDays[0]) {
  EphemerisTableOptions options;
  for (int box : boxes) options.Ticked[static_cast<std::size_t>(box)] = true;
  options.SpanDays = days;
  return options;
}

// The observing site as the toolbox's boxes hold it (the night information
// reads the site from them).
void TypeSite(double latitude, double westLongitude, double zone) {
  for (QString& box : core::SiteBoxes.Text13) box = QStringLiteral("0");
  core::SiteBoxes.Text13[core::kLatitudeDegreesBox] = QString::number(latitude, 'f', 4);
  core::SiteBoxes.Text13[core::kLongitudeDegreesBox] = QString::number(westLongitude, 'f', 4);
  core::SiteBoxes.GmtOffset = QString::number(zone);
}

// The fields of a row, split at "|".
QStringList Fields(const QString& row) { return row.split(QLatin1Char('|')); }

// "05h30.0m" in hours; "+45º30'" in degrees; "21:05.3" in hours.
double RaHours(const QString& text) { return text.left(2).toDouble() + text.mid(3, 4).toDouble() / 60; }
double DecDegrees(const QString& text) {
  const double magnitude = text.mid(1, 2).toDouble() + text.mid(4, 2).toDouble() / 60;
  return text.startsWith(QLatin1Char('-')) ? -magnitude : magnitude;
}
double ClockHours(const QString& text) { return text.left(2).toDouble() + text.mid(3, 4).toDouble() / 60; }

// The difference of two times of day in hours, brought into -12 .. 12.
double HourDifference(double a, double b) { return std::remainder(a - b, 24.0); }

class EphemerisTableTest : public solartest::SolarTest {
 protected:
  void SetUp() override {
    solartest::SolarTest::SetUp();
    TypeSite(40, 4, 1);
    core::MapTimeText = QStringLiteral("2008-03-15 22:00:00");
  }
  void TearDown() override {
    core::ResetMapTime();
    solartest::SolarTest::TearDown();
  }
};

// The header holds the ticked columns' headers only, in table order,
// whatever order the boxes have.
TEST_F(EphemerisTableTest, TheHeaderHoldsTheTickedColumnsInTableOrder) {
  const QString start = QString::fromLatin1(timeplots::kTableHeaderStart);
  struct Case {
    const char* What;
    EphemerisTableOptions Options;
    QString Header;
  };
  const std::vector<Case> cases = {
      {"nothing ticked", Ticked({}), QStringLiteral("DATE       DAY       |LST(0h)|")},
      {"the form's ticks", Ticked({0, 2, 4, 9, 10, 13, 14, 15, 16, 17, 18, 19, 28, 29, 30, 31, 32, 33, 34, 35, 36}),
       start + QStringLiteral("SUN:RA  | DEC   |sunset |TwE:ast|TwB:ast|sunrise|MOON:RA | DEC   |con|MoonRs |"
                              "MoonTr |MoonSt |ilum|elong|")},
      {"the Sun's columns", Ticked({12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}),
       start + QStringLiteral("SUN:RA  | DEC   |trans  |con|sunset |TwE:civ|TwE:nau|TwE:ast|mdnight|TwB:ast|"
                              "TwB:nau|TwB:civ|sunrise|NWindow|")},
      {"Jupiter and its magnitude", Ticked({23, 28}), start + QStringLiteral("Jup: RA | DEC   | mag|")},
      {"a planet's quantities in table order", Ticked({36, 35, 34, 33, 32, 31, 30, 29, 28, 20}),
       start + QStringLiteral("Mer: RA | DEC   |con| mag|phase|elong|disAU| Rise  |Transit|  Set  |ilum|")},
      {"the constellation only with box 30", Ticked({24, 30}), start + QStringLiteral("Sat: RA | DEC   |con|")},
      {"the phase angle only with box 31", Ticked({24, 31}), start + QStringLiteral("Sat: RA | DEC   |phase|")},
      {"each planet's columns before the next's", Ticked({27, 20, 28}),
       start + QStringLiteral("Mer: RA | DEC   | mag|Plu: RA | DEC   | mag|")},
      {"quantities without a planet", Ticked({28, 29, 30, 31, 32, 33, 34, 35, 36}), start},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(timeplots::EphemerisTableHeader(c.Options), c.Header);
  }
}

TEST(EphemerisTableFields, RightAlignedNumbersKeepTheirLastCharacters) {
  struct Case {
    double Value;
    const char16_t* Picture;
    const char16_t* Suffix;
    int Width;
    const char16_t* Text;
  };
  const Case cases[] = {
      {-2.3, u"#0.0;-0.0", u"|", 5, u"-2.3|"},     {1.04, u"#0.0;-0.0", u"|", 5, u" 1.0|"},
      {45.4, u"##0", u"%|", 5, u" 45%|"},          {100, u"##0", u"%|", 5, u"100%|"},
      {-12.6, u"##0", u"\u00BA|", 6, u" -13\u00BA|"}, {-176, u"##0", u"\u00BA|", 6, u"-176\u00BA|"},
      {5.2, u"#0.00", u"|", 6, u" 5.20|"},         {30.123, u"#0.00", u"|", 6, u"30.12|"},
      {12345, u"##0", u"%|", 5, u"345%|"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(timeplots::RightField(c.Value, QStringView(c.Picture), QStringView(c.Suffix), c.Width),
              QString::fromUtf16(c.Text))
        << c.Value;
  }
}

// "one month" for a map date in March 2008: 33 rows from 29 February to 1
// April; with nothing ticked each row is the date part and the sidereal time.
TEST_F(EphemerisTableTest, OneMonthRunsFromTheLastDayOfThePreviousMonthToTheFirstOfTheNext) {
  const TableLines table = timeplots::MakeEphemerisTable(kNoConstellations, Ticked({}));
  ASSERT_EQ(table.Lines.size(), 34);
  EXPECT_EQ(table.Lines[0], QStringLiteral("DATE       DAY       |LST(0h)|"));
  EXPECT_EQ(table.Selected, 0);
  EXPECT_TRUE(table.Lines[1].startsWith(QStringLiteral("2008  2 29 Friday    |"))) << table.Lines[1].toStdString();
  EXPECT_TRUE(table.Lines[2].startsWith(QStringLiteral("2008  3  1 Saturday  |")));
  EXPECT_TRUE(table.Lines[33].startsWith(QStringLiteral("2008  4  1 Tuesday   |")));
  for (int i = 1; i < table.Lines.size(); ++i) {
    EXPECT_EQ(table.Lines[i].size(), 30) << table.Lines[i].toStdString();
    EXPECT_TRUE(table.Lines[i].endsWith(QLatin1Char('|')));
  }
  // Longer spans: n + 2 rows.
  for (int days : timeplots::kSpanDays) {
    EXPECT_EQ(timeplots::MakeEphemerisTable(kNoConstellations, Ticked({}, days)).Lines.size(), days + 3) << days;
  }
}

// The maker puts the sky time back for the map time before it returns.
TEST_F(EphemerisTableTest, TheSkyTimeReturnsToTheMapTime) {
  astro::ComputeNightInfo(astro::kNightInfoFull);
  const double mapJd = astro::CurrentJulianDay;
  const double mapAt0h = astro::JulianDayAt0h;
  const double mapLst = astro::LocalSiderealTime;
  timeplots::MakeEphemerisTable(kNoConstellations, Ticked({0, 4, 13}));
  EXPECT_EQ(astro::CurrentJulianDay, mapJd);
  EXPECT_EQ(astro::JulianDayAt0h, mapAt0h);
  EXPECT_EQ(astro::LocalSiderealTime, mapLst);
  timeplots::MoonPhasesTable();
  EXPECT_EQ(astro::CurrentJulianDay, mapJd);
}

// A position outside every row of the constellation table gives an empty
// constellation field.
TEST_F(EphemerisTableTest, APlaceOutsideEveryConstellationRowGivesAnEmptyField) {
  const TableLines table = timeplots::MakeEphemerisTable(kNoConstellations, Ticked({1, 14}));
  EXPECT_TRUE(table.Lines[0].endsWith(QStringLiteral("|LST(0h)|con|con|")));
  for (int i = 1; i < table.Lines.size(); ++i) EXPECT_TRUE(table.Lines[i].endsWith(QStringLiteral("|||")));
}

#if ORVANTIX_HAVE_ERFA
// LST(0h) is ERFA's mean sidereal time at 0h UT less the longitude, within
// the text's rounding (0.05 minute) and a little.
TEST_F(EphemerisTableTest, SiderealTimeAtZeroHoursMatchesErfa) {
  for (const double west : {4.0, 285.5, 0.0, 180.0}) {
    SCOPED_TRACE(west);
    TypeSite(40, west, 1);
    const TableLines table = timeplots::MakeEphemerisTable(kNoConstellations, Ticked({}, 62));
    for (int i = 1; i < table.Lines.size(); ++i) {
      const double jd0 = astro::JulianDay(2008, 3, 1) + (i - 2);
      const double gmst = eraGmst82(2400000.5, jd0 - 2400000.5) * 12 / 3.14159265358979323846;
      const double lst = std::fmod(gmst - west / 15 + 48, 24.0);
      const double ours = ClockHours(Fields(table.Lines[i])[1]);
      EXPECT_NEAR(HourDifference(ours, lst) * 60, 0, 0.1) << table.Lines[i].toStdString();
    }
  }
}
#endif

// --- the Moon's phases ---

TEST(MoonPhaseNumbers, FirstLunationAndMeanPhases) {
  struct Case {
    int Year;
    int Month;
    int K0;
  };
  for (const Case& c : {Case{1999, 12, 0}, Case{2000, 1, 1}, Case{1977, 1, -284}, Case{1977, 2, -283},
                        Case{2008, 3, 102}, Case{1999, 11, -1}}) {
    EXPECT_EQ(timeplots::FirstLunation(c.Year, c.Month), c.K0) << c.Year << "-" << c.Month;
  }
  // Meeus, example 49.a: the mean New Moon k = -283 (before the periodic terms).
  EXPECT_NEAR(timeplots::MeanLunarPhaseJD(-283), 2443192.94101, 2e-5);
  EXPECT_DOUBLE_EQ(timeplots::MeanLunarPhaseJD(0), 2451550.09765);
}

class MoonPhasesTest : public EphemerisTableTest {
 protected:
  static TableLines TableFor(const QString& mapTime) {
    core::MapTimeText = mapTime;
    return timeplots::MoonPhasesTable();
  }
};

TEST_F(MoonPhasesTest, TwentyFiveLunationsOfFourPhasesAndADashedLine) {
  const TableLines table = TableFor(QStringLiteral("1999-12-20 22:00:00"));
  ASSERT_EQ(table.Lines.size(), 125);
  const QString dashes(200, QLatin1Char('-'));
  const char* const names[] = {"New Moon", "First Quarter", "Full Moon   ", "Last Quarter"};
  for (int i = 0; i < table.Lines.size(); ++i) {
    const QString& line = table.Lines[i];
    if (i % 5 == 4) {
      EXPECT_EQ(line, dashes) << i;
      continue;
    }
    ASSERT_EQ(line.size(), 85) << i;
    const int phase = i % 5;
    const double jd = timeplots::MeanLunarPhaseJD(i / 5 + phase * 0.25);
    EXPECT_EQ(line.mid(20, 20), QString::fromLatin1(names[phase]).leftJustified(20)) << i;
    EXPECT_EQ(line.mid(40, 30), astro::JdToDate(jd).leftJustified(30)) << i;
    EXPECT_EQ(line.mid(70, 15), astro::DateWeekdayName(jd).leftJustified(15)) << i;
    if (phase != 0) {
      EXPECT_EQ(line.left(20), QString(20, QLatin1Char(' '))) << i;
    }
  }
  // k0 = 0: the New Moon of 2000 January 6, Julian day 2451550.09765.
  EXPECT_EQ(table.Lines[0].left(40), QStringLiteral("January 2000        New Moon            "));
  EXPECT_EQ(table.Lines[0].mid(40, 30), astro::JdToDate(2451550.09765).leftJustified(30));
  EXPECT_TRUE(table.Lines[0].mid(40).startsWith(QStringLiteral("2000  1  6 14.34"))) << table.Lines[0].toStdString();
  EXPECT_EQ(table.Lines[0].mid(70).trimmed(), QStringLiteral("Thursday"));
}

TEST_F(MoonPhasesTest, TheFirstLunationFollowsTheMapMonth) {
  struct Case {
    const char* MapTime;
    const char* FirstLabel;
  };
  for (const Case& c : {Case{"2000-01-31 23:00:00", "February 2000"}, Case{"2000-01-01 00:30:00", "February 2000"},
                        Case{"1999-12-01 12:00:00", "January 2000"}, Case{"1977-01-15 22:00:00", "January 1977"}}) {
    SCOPED_TRACE(c.MapTime);
    const TableLines table = TableFor(QString::fromLatin1(c.MapTime));
    EXPECT_EQ(table.Lines[0].left(20).trimmed(), QString::fromLatin1(c.FirstLabel));
  }
  // Before 2000 (negative k) a phase at k + 0.25 is still a First Quarter.
  const TableLines before = TableFor(QStringLiteral("1977-01-15 22:00:00"));
  EXPECT_EQ(before.Lines[1].mid(20, 20).trimmed(), QStringLiteral("First Quarter"));
  EXPECT_EQ(before.Lines[2].mid(20, 20), QStringLiteral("Full Moon           "));
  EXPECT_EQ(before.Lines[3].mid(20, 20).trimmed(), QStringLiteral("Last Quarter"));
  // The second lunation is Meeus's example 49.a, k = -283.
  EXPECT_TRUE(before.Lines[5].mid(40).startsWith(QStringLiteral("1977  2 18 10.58"))) << before.Lines[5].toStdString();
}

// The selected line is the listed phase nearest the map time (universal
// time), whichever phase it is.
TEST_F(MoonPhasesTest, TheSelectedLineIsThePhaseNearestTheMapTime) {
  for (const char* mapTime : {"1999-12-20 22:00:00", "2000-01-31 23:59:00", "2008-03-01 00:00:00",
                              "2024-07-03 04:00:00"}) {
    SCOPED_TRACE(mapTime);
    const TableLines table = TableFor(QString::fromLatin1(mapTime));
    core::MapTimeFields fields;
    ASSERT_TRUE(core::ParseMapTime(QString::fromLatin1(mapTime), fields));
    const double now = astro::JulianDay(fields.Year, fields.Month,
                                        fields.Day + (fields.Hour + fields.Minute / 60.0) / 24) - 1.0 / 24;
    const int k0 = timeplots::FirstLunation(fields.Year, fields.Month);
    int nearest = -1;
    double best = 1e32;
    for (int line = 0; line < 125; ++line) {
      if (line % 5 == 4) continue;
      const double distance = std::fabs(timeplots::MeanLunarPhaseJD(k0 + line / 5 + (line % 5) * 0.25) - now);
      if (distance < best) {
        best = distance;
        nearest = line;
      }
    }
    EXPECT_EQ(table.Selected, nearest);
  }
}

// Every listed (mean) phase lies near PyEphem's true phase of the same kind:
// 0.65 day for new and full moons, 0.85 day for the quarters (the periodic
// terms left out reach about 0.6 and 0.81 day).
TEST_F(MoonPhasesTest, MeanPhasesLieNearPyEphemsTruePhases) {
  const oracle::Table reference("moon_phases.csv");
  ASSERT_GT(reference.RowCount(), 2000u);
  std::multimap<int, double> truePhases;
  for (size_t row = 0; row < reference.RowCount(); ++row) {
    truePhases.emplace(static_cast<int>(reference.Number(row, "kind")), reference.Number(row, "jd"));
  }
  double worst[4] = {};
  for (int year = 1976; year <= 2026; year += 2) {
    const QString mapTime = QStringLiteral("%1-%2-10 22:00:00").arg(year).arg((year % 12) + 1, 2, 10, QLatin1Char('0'));
    SCOPED_TRACE(mapTime.toStdString());
    const TableLines table = TableFor(mapTime);
    for (int line = 0; line < table.Lines.size(); ++line) {
      if (line % 5 == 4) continue;
      const int kind = line % 5;
      const QStringList date = table.Lines[line].mid(40, 30).split(QLatin1Char(' '), Qt::SkipEmptyParts);
      ASSERT_EQ(date.size(), 4);
      const double jd = astro::JulianDay(date[0].toDouble(), date[1].toDouble(),
                                         date[2].toDouble() + date[3].toDouble() / 24);
      double nearest = 1e9;
      const auto [from, to] = truePhases.equal_range(kind);
      for (auto it = from; it != to; ++it) nearest = std::min(nearest, std::fabs(it->second - jd));
      EXPECT_LT(nearest, kind % 2 == 0 ? 0.65 : 0.85) << table.Lines[line].toStdString();
      worst[kind] = std::max(worst[kind], nearest);
    }
  }
  RecordProperty("worst_new_days", seriestest::Figure(worst[0]));
  RecordProperty("worst_first_quarter_days", seriestest::Figure(worst[1]));
  RecordProperty("worst_full_days", seriestest::Figure(worst[2]));
  RecordProperty("worst_last_quarter_days", seriestest::Figure(worst[3]));
}

// --- the table's values against PyEphem, on the pipeline's data ---

class EphemerisTableOnPipelineData : public solartest::SolarPipelineTest {
 protected:
  void SetUp() override {
    solartest::SolarPipelineTest::SetUp();
    if (!IsSkipped()) {
      ASSERT_TRUE(astro::LoadConstellationLimits(seriestest::PipelineDataRoot(), limits_));
    }
  }
  void TearDown() override {
    core::ResetMapTime();
    solartest::SolarPipelineTest::TearDown();
  }
  astro::ConstellationLimitTable limits_;
};

// Whether an event's text matches the reference: "[*NO**]" for an event that
// does not happen, else the local clock time within the tolerance. A
// reference event within the tolerance of the night's edges may fall on
// either side of them.
void ExpectClock(const QString& text, double referenceJd, double zone, double tolerance, double noon, double& worst) {
  if (referenceJd == astro::kNoEventJD) {
    EXPECT_EQ(text, QStringLiteral("[*NO**]"));
    return;
  }
  const bool nearEdge = std::fabs(referenceJd - noon) < tolerance || std::fabs(referenceJd - noon - 1) < tolerance;
  if (text == QStringLiteral("[*NO**]") && nearEdge) return;
  ASSERT_NE(text, QStringLiteral("[*NO**]")) << "PyEphem finds the event at " << referenceJd;
  const double referenceHours = std::fmod((referenceJd + 0.5 - std::floor(referenceJd + 0.5)) * 24 + zone + 24, 24.0);
  const double minutes = std::fabs(HourDifference(ClockHours(text), referenceHours)) * 60;
  EXPECT_LT(minutes, tolerance / kMinuteOfDay) << text.toStdString() << " against " << referenceJd;
  worst = std::max(worst, minutes);
}

// tools/oracle/ephemeris_table.py: "one month" at 40N 4W (March 2008), 60N
// 25E (January 2025) and 70N 20E (June 2024, where the Sun does not set; the
// Sun's events only).
// The Sun's place within 0.2 minute and 2'; the twilights, sunrise, sunset and
// the Moon's rise, transit and set within 2 minutes (the Moon's 5 at 60N and
// above); each planet within 0.15 minute and 1.5' of PyEphem's astrometric
// place (ours keeps aberration and nutation and is topocentric).
TEST_F(EphemerisTableOnPipelineData, RowsAgreeWithPyEphem) {
  const oracle::Table reference("ephemeris_table.csv");
  ASSERT_EQ(reference.RowCount(), 99u);
  const EphemerisTableOptions options =
      Ticked({0, 3, 4, 7, 8, 9, 10, 11, 12, 2, 15, 16, 17, 20, 21, 22, 23, 24, 25, 26, 27});
  const char* const sunEvents[] = {"noon_jd", "sunset", "civil_dusk", "nautical_dusk", "astronomical_dusk",
                                   "astronomical_dawn", "nautical_dawn", "civil_dawn", "sunrise"};
  const char* const moonEvents[] = {"moonrise", "moon_transit", "moonset"};
  double worstSunPlace = 0, worstSun = 0, worstMoon = 0, worstPlanetRa = 0, worstPlanetDec = 0;
  int noSunset = 0;
  for (size_t first = 0; first < reference.RowCount(); first += 33) {
    const double latitude = reference.Number(first, "lat_deg");
    const double zone = reference.Number(first, "zone_h");
    TypeSite(latitude, reference.Number(first, "site_west_deg"), zone);
    const core::CalendarDate month = core::SplitJulianDay(reference.Number(first + 1, "jd0"));
    core::MapTimeText = QStringLiteral("%1-%2-15 22:00:00")
                               .arg(static_cast<int>(month.Year))
                               .arg(static_cast<int>(month.Month), 2, 10, QLatin1Char('0'));
    SCOPED_TRACE(reference.Text(first, "site") + " " + core::MapTimeText.toStdString());
    const TableLines table = timeplots::MakeEphemerisTable(limits_, options);
    ASSERT_EQ(table.SeriesStatus, astro::SeriesFileStatus::Ok);
    ASSERT_EQ(table.Lines.size(), 34);
    for (int r = 0; r < 33; ++r) {
      const size_t row = first + static_cast<size_t>(r);
      const QString& line = table.Lines[r + 1];
      SCOPED_TRACE(line.toStdString());
      const core::CalendarDate date = core::SplitJulianDay(reference.Number(row, "jd0"));
      EXPECT_TRUE(line.startsWith(QStringLiteral("%1 %2 %3 ")
                                         .arg(static_cast<int>(date.Year))
                                         .arg(static_cast<int>(date.Month), 2)
                                         .arg(static_cast<int>(date.Day), 2)));
      const QStringList f = Fields(line);
      ASSERT_EQ(f.size(), 2 + 2 + 9 + 3 + 16 + 1);
      const double sunRa = HourDifference(RaHours(f[2]), reference.Number(row, "sun_ra_h")) * 60;
      const double sunDec = (DecDegrees(f[3]) - reference.Number(row, "sun_dec_deg")) * 60;
      EXPECT_LT(std::fabs(sunRa), 0.2);
      EXPECT_LT(std::fabs(sunDec), 2.0);
      worstSunPlace = std::max({worstSunPlace, std::fabs(sunRa), std::fabs(sunDec)});
      const double noon = reference.Number(row, "noon_jd");
      // Fields 4 .. 12 in table order: trans, sunset, three dusks, three dawns, sunrise.
      const int sunFields[] = {4, 5, 6, 7, 8, 9, 10, 11, 12};
      for (int e = 0; e < 9; ++e) {
        SCOPED_TRACE(sunEvents[e]);
        ExpectClock(f[sunFields[e]], reference.Number(row, sunEvents[e]), zone, 2 * kMinuteOfDay, noon, worstSun);
      }
      if (f[5] == QStringLiteral("[*NO**]")) ++noSunset;
      // The Moon's events at 60N and below: at 70N the Moon grazes the
      // horizon for days, which the night information's own tests leave out.
      for (int e = 0; e < (latitude <= 60 ? 3 : 0); ++e) {
        SCOPED_TRACE(moonEvents[e]);
        ExpectClock(f[13 + e], reference.Number(row, moonEvents[e]), zone, (latitude >= 60 ? 5 : 2) * kMinuteOfDay,
                    noon, worstMoon);
      }
      for (int p = 0; p < 8; ++p) {
        SCOPED_TRACE(p);
        const double ra = HourDifference(RaHours(f[16 + 2 * p]), reference.Number(row, "p" + std::to_string(p) + "_ra_h"));
        const double dec = DecDegrees(f[17 + 2 * p]) - reference.Number(row, "p" + std::to_string(p) + "_dec_deg");
        EXPECT_LT(std::fabs(ra * 60), 0.15);
        EXPECT_LT(std::fabs(dec * 60), 1.5);
        worstPlanetRa = std::max(worstPlanetRa, std::fabs(ra * 60));
        worstPlanetDec = std::max(worstPlanetDec, std::fabs(dec * 60));
      }
    }
  }
  EXPECT_GT(noSunset, 20) << "at 70N in June the Sun does not set";
  RecordProperty("worst_sun_place", seriestest::Figure(worstSunPlace));
  RecordProperty("worst_sun_minutes", seriestest::Figure(worstSun));
  RecordProperty("worst_moon_minutes", seriestest::Figure(worstMoon));
  RecordProperty("worst_planet_ra_minutes", seriestest::Figure(worstPlanetRa));
  RecordProperty("worst_planet_dec_arcmin", seriestest::Figure(worstPlanetDec));
}

// The other columns' forms on real values: constellations, magnitudes,
// distances, the planets' clock times, the Moon's percentages.
TEST_F(EphemerisTableOnPipelineData, EveryColumnKeepsItsWidth) {
  TypeSite(40, 4, 1);
  core::MapTimeText = QStringLiteral("2008-03-15 22:00:00");
  EphemerisTableOptions all;
  all.Ticked.fill(true);
  const TableLines table = timeplots::MakeEphemerisTable(limits_, all);
  const QStringList header = Fields(table.Lines[0]);
  for (int i = 1; i < table.Lines.size(); ++i) {
    const QStringList f = Fields(table.Lines[i]);
    ASSERT_EQ(f.size(), header.size()) << table.Lines[i].toStdString();
    for (int c = 0; c < f.size(); ++c) {
      EXPECT_EQ(f[c].size(), header[c].size()) << header[c].toStdString() << ": " << f[c].toStdString();
    }
  }
  // 2008 March 15: the Sun in Aquarius, Jupiter in Sagittarius.
  const QStringList row = Fields(table.Lines[16]);
  EXPECT_EQ(row[header.indexOf(QStringLiteral("con"))], QStringLiteral("PSC"));
  const int jupiter = header.indexOf(QStringLiteral("Jup: RA "));
  ASSERT_GT(jupiter, 0);
  EXPECT_EQ(row[jupiter + 2], QStringLiteral("SGR"));
  EXPECT_NEAR(row[jupiter + 3].toDouble(), -2.0, 0.2);
}

}  // namespace
