#include "astro/night_report.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "astro/ephemeris_helpers.h"
#include "astro/night_info.h"
#include "astro/precession.h"
#include "astro/solar_fixture.h"
#include "catalog/active_object.h"
#include "catalog/catalogue_files.h"
#include "core/map_time.h"
#include "core/observer_site.h"

namespace {

using namespace astro;

// The report's line numbers (0-based).
constexpr int kTwilightValuesLine = 6;
constexpr int kMoonEventsLine = 10;
constexpr int kPlanetSizesLine = 12;
constexpr int kTargetHeaderLine = 15;
constexpr int kFirstTargetLine = 17;
constexpr int kReportLines = 93;

// The line of target row `row`: a rule stands before rows 1 and 8.
int TargetLine(int row) { return kFirstTargetLine + row + (row >= kFirstPlanetTarget) + (row >= kFirstStarTarget); }

// The fields of a target row from the positions the table's columns start
// at, and what each may hold.
struct Field {
  int from;
  int to;
  const char* pattern;
};
const Field kTargetFields[] = {
    {0, 2, "^  $"},
    {2, 11, "^.{9}$"},                                  // name
    {11, 12, "^ $"},
    {12, 21, "^ [ \\d]\\dh[ \\d]\\d\\.\\dm$"},          // right ascension
    {21, 29, "^ [+-][ \\d]\\dº[ \\d]\\d'$"},            // declination
    {29, 44, "^ [ \\d-]{3}\\d\\.\\dº,[ \\d-]{2}\\d\\.\\dº$"},  // azimuth, altitude
    {44, 51, "^ ([ \\d]\\dh[ \\d]\\dm|\\*\\*NO\\*\\*)$"},  // rising
    {51, 58, "^ ([ \\d]\\dh[ \\d]\\dm|\\*\\*NO\\*\\*)$"},  // setting
    {58, 65, "^ ([ \\d]{2}\\d\\.\\dº| \\(NO\\) )$"},   // azimuth of rising and setting
    {65, 72, "^ [ \\d]\\dh[ \\d]\\dm$"},                // transit
    {72, 79, "^ [ \\d-]{2}\\d\\.\\dº$"},               // height at transit
};

void ExpectTargetRowLayout(const QString& line) {
  SCOPED_TRACE(line.toStdString());
  ASSERT_EQ(line.size(), 79);
  for (const Field& f : kTargetFields) {
    const QString piece = line.mid(f.from, f.to - f.from);
    EXPECT_TRUE(QRegularExpression(QString::fromUtf8(f.pattern)).match(piece).hasMatch())
        << "columns " << f.from << ".." << f.to << ": \"" << piece.toStdString() << "\"";
  }
}

// Values of a night at 40N 4W with a whole-hour time zone, as the night
// information would hand them over; the events at round local times.
NightReportValues SampleValues() {
  NightReportValues v;
  v.MapTimeText = QStringLiteral("2024-03-20 22:00:00");
  v.GmtOffsetText = QStringLiteral("+1");
  v.Latitude = 40;
  v.WestLongitude = 4;
  v.TimeZoneOffset = 1;
  v.JulianDayAt0h = 2460389.5;
  v.CurrentJulianDay = 2460389.5 + 21.0 / 24;
  v.SiderealTimeAt0h = 11.85;
  v.GreenwichSiderealTime = 8.91;
  v.LocalSiderealTime = 8.64;
  const auto local = [&](double hours) { return v.JulianDayAt0h + (hours - v.TimeZoneOffset) / 24; };
  v.Sunset = local(19.5);
  v.CivilDusk = local(20);
  v.NauticalDusk = local(20.5);
  v.AstronomicalDusk = local(21);
  v.AstronomicalDawn = local(29.5);
  v.NauticalDawn = local(30);
  v.CivilDawn = local(30.5);
  v.Sunrise = local(31);
  v.AstronomicalNightHours = 8.5;
  v.Midnight = local(25.25);
  v.Noon = local(13.25);
  v.OppositeRA = 11.95;
  v.Moonrise = local(13);
  v.MoonTransit = local(20.75);
  v.Moonset = local(28.5);
  v.MoonIlluminatedPercent = 83.26;
  return v;
}

QString Line(const QStringList& lines, int index) { return index < lines.size() ? lines[index] : QString(); }

// ---- The report's layout from given values ----

TEST(NightReportLayout, LinesRulesAndColumns) {
  const QStringList lines = NightReportLines(SampleValues());
  ASSERT_EQ(lines.size(), kReportLines);
  const QString equals(80, QLatin1Char('='));
  const QString dashes(80, QLatin1Char('-'));
  for (const int i : {1, 14}) {
    EXPECT_EQ(lines[i], equals) << i;
  }
  for (const int i : {3, 8, 11, 16, TargetLine(1) - 1, TargetLine(8) - 1}) {
    EXPECT_EQ(lines[i], dashes) << i;
  }
  EXPECT_EQ(lines[kTargetHeaderLine],
            QStringLiteral("   TARGET      AR      DEC     Horiz(Az,H)   Rise    Set  Azimuth Trans  Height"));
  for (int row = 0; row < kNightTargetRows; ++row) {
    ExpectTargetRowLayout(lines[TargetLine(row)]);
  }
  EXPECT_EQ(TargetLine(kNightTargetRows - 1), kReportLines - 1);

  // Nine twilight columns of nine characters under their labels.
  EXPECT_EQ(lines[kTwilightValuesLine - 1].size(), 81);
  EXPECT_EQ(lines[kTwilightValuesLine],
            QStringLiteral("19h30m   20h 0m   20h30m   21h 0m    8h30m    5h30m    6h 0m    6h30m    7h 0m   "));
  EXPECT_EQ(lines[7], QStringLiteral("RA in opposition:11h57m         Midnight at: 1h15m    Noon at:13h15m "));
  EXPECT_EQ(lines[kMoonEventsLine],
            QStringLiteral("Rise:13h 0m     Transit:20h45m     Set: 4h30m     (illuminated=83.3%)"));
}

// Events that do not happen read "**NO**", in the twilight columns and on the
// Moon's line (a Moon that does not transit in the night too).
TEST(NightReportLayout, EventsThatDoNotHappen) {
  NightReportValues v = SampleValues();
  v.AstronomicalDusk = kNoEventJD;
  v.AstronomicalDawn = kNoEventJD;
  v.NauticalDawn = kNoEventJD;
  v.AstronomicalNightHours = 0;
  v.Moonrise = kNoEventJD;
  v.MoonTransit = kNoEventJD;
  const QStringList lines = NightReportLines(v);
  EXPECT_EQ(lines[kTwilightValuesLine],
            QStringLiteral("19h30m   20h 0m   20h30m   **NO**    0h 0m   **NO**   **NO**    6h30m    7h 0m   "));
  EXPECT_EQ(lines[kMoonEventsLine],
            QStringLiteral("Rise:**NO**     Transit:**NO**     Set: 4h30m     (illuminated=83.3%)"));
  v.AstronomicalNightHours = 24;
  EXPECT_TRUE(NightReportLines(v)[kTwilightValuesLine].contains(QStringLiteral("24h 0m   ")));
}

// Minutes that round to 60 are carried: never "5h60m", "12h60.0m" or "59º60'".
TEST(NightReportLayout, RoundingCarriesIntoHoursAndDegrees) {
  NightReportValues v = SampleValues();
  v.Sunset = v.JulianDayAt0h + (19.9999 - v.TimeZoneOffset) / 24;
  v.Sunrise = v.JulianDayAt0h + (23.9999 - v.TimeZoneOffset) / 24;
  v.AstronomicalNightHours = 8.9999;
  v.SunRA = 23.99999;
  v.SunDec = -59.9999;
  v.MoonRA = 5.999999;
  v.MoonDec = 0.00001;
  const QStringList lines = NightReportLines(v);
  EXPECT_TRUE(lines[kTwilightValuesLine].startsWith(QStringLiteral("20h 0m   ")));
  EXPECT_TRUE(lines[kTwilightValuesLine].endsWith(QStringLiteral(" 0h 0m   ")));
  EXPECT_TRUE(lines[kTwilightValuesLine].contains(QStringLiteral(" 9h 0m   ")));
  EXPECT_TRUE(lines[4].endsWith(QStringLiteral("=  0h 0.0m,-60º 0' "))) << lines[4].toStdString();
  EXPECT_TRUE(lines[9].endsWith(QStringLiteral("=  6h 0.0m,+ 0º 0' "))) << lines[9].toStdString();
}

// The planet-size lines: diameters in seconds of arc and, for Mercury and
// Venus, the illuminated part of the disc in percent.
TEST(NightReportLayout, PlanetSizesShowIllumination) {
  NightReportValues v = SampleValues();
  const double diameters[8] = {0, 6.54, 10.02, 4.5, 33.3, 16.2, 3.4, 2.2};
  for (int row = 1; row <= 7; ++row) {
    v.Planets[row].EquatorialDiameter = diameters[row];
    v.Planets[row].Elongation = 17;
  }
  v.Planets[1].PhaseAngle = 90;   // half lit
  v.Planets[2].PhaseAngle = 120;  // a quarter lit
  const QStringList lines = NightReportLines(v);
  EXPECT_EQ(lines[kPlanetSizesLine],
            QStringLiteral("PLANET SIZES: Mercury:6.5\" (50.0%i)    Venus:10.0\" (25.0%i)  "));
  EXPECT_EQ(lines[kPlanetSizesLine + 1],
            QStringLiteral("              Mars:4.5\"  Jupiter:33.3\"  Saturn:16.2\"  Uranus:3.4\"  Neptune:2.2\"  "));
}

// Targets at 40N: one that never rises, one that never sets, one on the
// meridian north of the zenith (azimuth exactly 180) and one just east of it
// (azimuth 180.1, shown as -179.9). Targets at 6h and 18h keep their
// declinations through the precession to the date.
TEST(NightReportLayout, TargetEdgeCases) {
  NightReportValues v = SampleValues();
  v.Targets[0] = {QStringLiteral("Never up object"), 6, -60};
  v.Targets[1] = {QStringLiteral("Circumpolar"), 18, 75};

  // A place of date on the meridian: the hour angle is 0 when the local
  // sidereal time is its right ascension.
  double ra = 6;
  double dec = 45;
  PrecessPlace(kJ2000, v.CurrentJulianDay, ra, dec);
  v.LocalSiderealTime = ra;
  v.Latitude = 0;
  v.Targets[2] = {QStringLiteral("North"), 6, 45};
  QStringList lines = NightReportLines(v);
  EXPECT_EQ(lines[TargetLine(2)].mid(30, 8), QStringLiteral(" 180.0º,"));
  v.LocalSiderealTime = ra - 0.1 / 15;
  lines = NightReportLines(v);
  EXPECT_EQ(lines[TargetLine(2)].mid(30, 8), QStringLiteral("-179.9º,"));

  v.LocalSiderealTime = 8.64;
  v.Latitude = 40;
  lines = NightReportLines(v);
  const QString never = lines[TargetLine(0)];
  ExpectTargetRowLayout(never);
  EXPECT_EQ(never.left(29), QStringLiteral("  Never up    6h 0.0m -60º 0'"));
  EXPECT_EQ(never.mid(44, 21), QStringLiteral(" **NO** **NO**  (NO) "));
  EXPECT_EQ(never.mid(72), QStringLiteral(" -10.0º")) << "it culminates below the horizon";
  const QString circumpolar = lines[TargetLine(1)];
  ExpectTargetRowLayout(circumpolar);
  EXPECT_EQ(circumpolar.mid(44, 21), QStringLiteral(" **NO** **NO**  (NO) "));
  EXPECT_EQ(circumpolar.mid(72), QStringLiteral("  55.0º"));
}

// ---- The whole report on the program's data ----

// A root folder with the pipeline's ephemeris files and the night report's
// resource file (tests/fixtures/astro/night/TARVO.RES: the nutation terms,
// the mean elements and the target names and places, made by the data
// pipeline's converter).
class NightReportOnPipelineData : public seriestest::PipelineDataTest {
 protected:
  void SetUp() override {
    solartest::ResetSolarState();
    seriestest::PipelineDataTest::SetUp();
    if (IsSkipped()) {
      return;
    }
    ASSERT_TRUE(temp_.isValid());
    const QString root = temp_.path() + QStringLiteral("/root/");
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("EPHEM")));
    for (const char* name : {"VSOP87.BIN", "MOON.BIN", "PLUTO.BIN"}) {
      ASSERT_TRUE(QFile::copy(seriestest::PipelineDataRoot() + QStringLiteral("EPHEM/") + QLatin1String(name),
                              root + QStringLiteral("EPHEM/") + QLatin1String(name)));
    }
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVANTIX_FIXTURES_DIR "/astro/night/TARVO.RES"),
                            root + QStringLiteral("TARVO.RES")));
    UseRoot(root);
    ASSERT_TRUE(LoadMeanElementTable(root));
  }
  void TearDown() override {
    seriestest::PipelineDataTest::TearDown();
    solartest::ResetSolarState();
  }

  QTemporaryDir temp_;
};

// M 31 as the active object's record holds it.
catalog::ObjectRecord M31() {
  catalog::ObjectRecord rec;
  rec.Name1 = QStringLiteral("NGC 224");
  rec.Name2 = QStringLiteral("M 31");
  rec.RaText = QStringLiteral("00 42.7");
  rec.DecText = QStringLiteral("+41 16");
  return rec;
}

QStringList ReadGolden() {
  QFile file(QStringLiteral(ORVANTIX_FIXTURES_DIR "/astro/night_report_golden.txt"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) {
    lines.removeLast();
  }
  return lines;
}

// 2024 March 20, 22h at 40N 4W (GMT offset +1), M 31 the active object:
// tests/fixtures/astro/night_report_golden.txt, checked by hand once against
// PyEphem 4.1.4 (pressure 0): the sidereal times, the Sun's events, noon,
// midnight and the Moon's events to the minute; the Sun's and the Moon's
// places (the Moon's topocentric, J2000.0) to 0.1 minute of time and 1'; the
// targets' azimuths and altitudes to 0.1 degree; the stars' and M 31's
// rising, setting and transit to the minute (PyEphem's first events of the
// universal day, horizon -0.5667 degrees); the planets' places as the
// mean-element planet table gives them (Uranus 4 minutes of time off, so its
// times 4 minutes late, Mercury's 2 from its motion through the day).
TEST_F(NightReportOnPipelineData, MatchesTheGoldenReport) {
  core::SiteBoxes.Text13[core::kLatitudeDegreesBox] = QStringLiteral("40");
  core::SiteBoxes.Text13[core::kLongitudeDegreesBox] = QStringLiteral("4");
  core::SiteBoxes.GmtOffset = QStringLiteral("+1");
  core::MapTimeText = QStringLiteral("2024-03-20 22:00:00");
  const QStringList lines = NightInformationReport(catalog::ActiveObjectTarget(M31()));
  ASSERT_EQ(lines.size(), kReportLines);
  for (int row = 0; row < kNightTargetRows; ++row) {
    ExpectTargetRowLayout(lines[TargetLine(row)]);
  }
  const QStringList golden = ReadGolden();
  ASSERT_EQ(golden.size(), kReportLines);
  for (int i = 0; i < kReportLines; ++i) {
    EXPECT_EQ(lines[i].toStdString(), golden[i].toStdString()) << "line " << i;
  }
}

// A resource file without the target sections: the rows are still listed,
// with empty names at 0h, 0 degrees (the planets keep their places).
TEST_F(NightReportOnPipelineData, MissingTargetSectionsLeaveEmptyRows) {
  QFile::remove(core::CurrentChartState.RootFolder + QStringLiteral("TARVO.RES"));
  core::SiteBoxes.Text13[core::kLatitudeDegreesBox] = QStringLiteral("40");
  core::SiteBoxes.GmtOffset = QStringLiteral("+1");
  core::MapTimeText = QStringLiteral("2024-03-20 22:00:00");
  const QStringList lines = NightInformationReport(catalog::ActiveObjectTarget(M31()));
  ASSERT_EQ(lines.size(), kReportLines);
  const QString active = Line(lines, TargetLine(0));
  EXPECT_EQ(active.mid(2, 9), QStringLiteral("NGC 224  "));
  EXPECT_EQ(active.mid(12, 17), QStringLiteral("  0h42.7m +41º16'"));
  const QString mars = Line(lines, TargetLine(3));
  EXPECT_EQ(mars.mid(2, 9), QString(9, QLatin1Char(' ')));
  EXPECT_NE(mars.mid(12, 17), QStringLiteral("  0h 0.0m + 0º 0'")) << "Mars keeps its place from the planet table";
  const QString star = Line(lines, TargetLine(kFirstStarTarget));
  EXPECT_EQ(star.mid(2, 9), QString(9, QLatin1Char(' ')));
  EXPECT_EQ(star.mid(12, 17), QStringLiteral("  0h 0.0m + 0º 0'"));
}

// At the north pole in its summer the Sun never sets and no star rises or
// sets; the report keeps its layout.
TEST_F(NightReportOnPipelineData, AtTheNorthPole) {
  core::SiteBoxes.Text13[core::kLatitudeDegreesBox] = QStringLiteral("90");
  core::SiteBoxes.GmtOffset = QStringLiteral("0");
  core::MapTimeText = QStringLiteral("2024-06-21 12:00:00");
  const QStringList lines = NightInformationReport(catalog::ActiveObjectTarget(M31()));
  ASSERT_EQ(lines.size(), kReportLines);
  for (const QString& line : lines) {
    EXPECT_FALSE(line.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << line.toStdString();
  }
  EXPECT_EQ(lines[kTwilightValuesLine],
            QStringLiteral("**NO**   **NO**   **NO**   **NO**    0h 0m   **NO**   **NO**   **NO**   **NO**   "));
  for (int row = 0; row < kNightTargetRows; ++row) {
    SCOPED_TRACE(row);
    ExpectTargetRowLayout(lines[TargetLine(row)]);
  }
}

}  // namespace
