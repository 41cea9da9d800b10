#include "astro/planet_ephemeris.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <string>

#include "astro/angles.h"
#include "astro/ephemeris_helpers.h"
#include "astro/planet_magnitudes.h"
#include "astro/pluto.h"
#include "astro/precession.h"
#include "astro/solar_fixture.h"
#include "core/number_text.h"
#include "support/scripted_prompts.h"

namespace {

using namespace astro;

constexpr double kPlanetRad = 3.14159265358979323846 / 180;

// ---- Files ----

class PlanetFileTest : public solartest::SolarTempRootTest {};

// A missing series file: nothing is computed or written, and the caller
// learns which file is missing (Pluto needs the VSOP87 series too).
TEST_F(PlanetFileTest, MissingSeriesFileLeavesEverythingAlone) {
  BodyPosition before;
  before.Name = QStringLiteral("before");
  before.RA = 3;
  before.RiseHours = 4;
  const auto check = [&](int16_t planet, const QString& missing) {
    SCOPED_TRACE(planet);
    BodyPosition body = before;
    double ra = -1;
    double dec = -1;
    QString report = QStringLiteral("old report");
    QString failed;
    EXPECT_EQ(PlanetEphemeris(planet, 2451545, ra, dec, body, &report, &failed), SeriesFileStatus::Missing);
    EXPECT_EQ(failed, missing);
    EXPECT_EQ(body, before);
    EXPECT_EQ(ra, -1);
    EXPECT_EQ(dec, -1);
    EXPECT_EQ(report, QStringLiteral("old report"));
  };
  check(3, EphemPath(QStringLiteral("VSOP87.BIN")));
  check(7, EphemPath(QStringLiteral("PLUTO.BIN")));
  WriteEphemFile(QStringLiteral("PLUTO.BIN"), QByteArray(PlutoTerms::kFileBytes, '\0'));
  check(7, EphemPath(QStringLiteral("VSOP87.BIN")));
  EXPECT_EQ(PlanetSeriesFilePath(2), EphemPath(QStringLiteral("VSOP87.BIN")));
  EXPECT_EQ(PlanetSeriesFilePath(7), EphemPath(QStringLiteral("PLUTO.BIN")));

  BodyPosition body;
  double ra = 0;
  double dec = 0;
  EXPECT_EQ(PlanetEphemeris(8, 2451545, ra, dec, body), SeriesFileStatus::NoSeries);
  EXPECT_EQ(PlanetEphemeris(-1, 2451545, ra, dec, body), SeriesFileStatus::NoSeries);
  EXPECT_TRUE(PlanetSeriesFilePath(8).isEmpty());
}

// The message names the file and the theory it belongs to.
TEST(SeriesFileMessage, NamesTheFileAndTheTheory) {
  testsupport::ScopedScriptedPrompts prompts;
  prompts.ExpectMessage(QStringLiteral("File /data/EPHEM/VSOP87.BIN not found"),
                        QStringLiteral("VSOP87 theory not available"), platform::Buttons::Ok);
  prompts.ExpectMessage(QStringLiteral("File /data/EPHEM/pluto.bin not found"),
                        QStringLiteral("Pluto ephemerides not available"), platform::Buttons::Ok);
  prompts.ExpectMessage(QStringLiteral("File /data/EPHEM/MOON.BIN could not be read"),
                        QStringLiteral("Moon ephemerides not available"), platform::Buttons::Ok);
  ReportSeriesFileProblem(SeriesFileStatus::Missing, QStringLiteral("/data/EPHEM/VSOP87.BIN"));
  ReportSeriesFileProblem(SeriesFileStatus::Missing, QStringLiteral("/data/EPHEM/pluto.bin"));
  ReportSeriesFileProblem(SeriesFileStatus::Damaged, QStringLiteral("/data/EPHEM/MOON.BIN"));
}

TEST(PlanetReportBoxText, NameInCapitalsThenTheReport) {
  EXPECT_EQ(PlanetReportBoxText(4, QStringLiteral("R.A.\r\n")), QStringLiteral("SATURN\r\nR.A.\r\n"));
  EXPECT_EQ(PlanetReportBoxText(7, QString()), QStringLiteral("PLUTO\r\n"));
}

// ---- On the pipeline's data ----

using PlanetOnPipelineData = solartest::SolarPipelineTest;

// Meeus, Astronomical Algorithms, example 33.a: Venus on 1992 December 20.0,
// apparent place 21h04m41.5s, -18 53' 16.8" with the full VSOP87 series.
TEST_F(PlanetOnPipelineData, MeeusExample33a) {
  PlanetGeocentricPlace place;
  ASSERT_EQ(PlanetGeocentric(1, 2448976.5, place), SeriesFileStatus::Ok);
  EXPECT_NEAR(place.ApparentRA, astrotest::Sexagesimal(21, 4, 41.5), 0.06 / 3600);
  EXPECT_NEAR(place.ApparentDec, astrotest::Sexagesimal(-18, 53, 16.8), 0.1 / 3600);
}

// tools/oracle/planet_places.py: PyEphem's places of Mercury to Neptune, 1900
// to 2100, compared on the ecliptic of the date: the astrometric place (light
// time) with ours before aberration, the apparent place less the nutation
// with ours after aberration, and the apparent equatorial place, each within
// 5". Elongations agree within 0.001 degree and illuminated fractions within
// 0.05 percent.
TEST_F(PlanetOnPipelineData, GeocentricPlacesAgreeWithPyEphem) {
  const oracle::Table table("planet_places.csv");
  double worstGeometric = 0;
  double worstAberrated = 0;
  double worstApparent = 0;
  int rows = 0;
  for (size_t row = 0; row < table.RowCount(); ++row) {
    const int planet = static_cast<int>(table.Number(row, "planet"));
    if (planet > 6) {
      continue;
    }
    ++rows;
    SCOPED_TRACE(table.Text(row, "planet") + " at " + table.Text(row, "jd"));
    const double jd = table.Number(row, "jd");
    PlanetGeocentricPlace place;
    ASSERT_EQ(PlanetGeocentric(static_cast<int16_t>(planet), jd, place), SeriesFileStatus::Ok);
    const auto eclipticSeparation = [](double lon, double lat, double refLon, double refLat) {
      return 3600 * std::hypot(oracle::AngleDifference(lon, refLon) * std::cos(lat * kPlanetRad), lat - refLat);
    };
    const double geometric = eclipticSeparation(place.GeometricLongitude, place.GeometricLatitude,
                                                table.Number(row, "astro_lon_deg"), table.Number(row, "astro_lat_deg"));
    const double aberrated = eclipticSeparation(place.Longitude, place.Latitude, table.Number(row, "mean_lon_deg"),
                                                table.Number(row, "mean_lat_deg"));
    const double apparent = solartest::SeparationArcSeconds(place.ApparentRA, place.ApparentDec,
                                                            table.Number(row, "app_ra_h"), table.Number(row, "app_dec_deg"));
    EXPECT_LT(geometric, 5);
    EXPECT_LT(aberrated, 5);
    EXPECT_LT(apparent, 5);
    worstGeometric = std::max(worstGeometric, geometric);
    worstAberrated = std::max(worstAberrated, aberrated);
    worstApparent = std::max(worstApparent, apparent);

    BodyPosition body;
    double ra = 0;
    double dec = 0;
    ASSERT_EQ(PlanetEphemeris(static_cast<int16_t>(planet), jd, ra, dec, body), SeriesFileStatus::Ok);
    EXPECT_NEAR(body.Elongation, table.Number(row, "elong_deg"), 0.001);
    EXPECT_NEAR(body.Illumination, table.Number(row, "phase_pct"), 0.05);
  }
  EXPECT_EQ(rows, 7 * 51);
  RecordProperty("worst_astrometric_arcsec", seriestest::Figure(worstGeometric));
  RecordProperty("worst_aberrated_arcsec", seriestest::Figure(worstAberrated));
  RecordProperty("worst_apparent_arcsec", seriestest::Figure(worstApparent));
}

// The final place is the apparent place of the date made topocentric and
// precessed to J2000.0: against PyEphem's apparent place of the date
// precessed the same way it differs by the parallax (at most 8.8" / distance)
// and the 5" above. The rise, transit and set hours are universal time on the
// local date (PyEphem's times for the same site), within the 8 minutes that a
// computation from the place at one instant allows for the fastest planet.
TEST_F(PlanetOnPipelineData, FinalPlaceAndHorizonEvents) {
  solartest::UseOracleSite();
  const oracle::Table table("planet_places.csv");
  double worstEvent = 0;
  for (size_t row = 0; row < table.RowCount(); ++row) {
    const int16_t planet = static_cast<int16_t>(table.Number(row, "planet"));
    SCOPED_TRACE(table.Text(row, "planet") + " at " + table.Text(row, "jd"));
    const double jd = table.Number(row, "jd");
    BodyPosition body;
    double ra = 0;
    double dec = 0;
    ASSERT_EQ(PlanetEphemeris(planet, jd, ra, dec, body), SeriesFileStatus::Ok);
    EXPECT_EQ(body.RA, ra);
    EXPECT_EQ(body.Dec, dec);
    if (planet < 7) {
      double refRa = table.Number(row, "app_ra_h");
      double refDec = table.Number(row, "app_dec_deg");
      PrecessPlace(jd, kJ2000, refRa, refDec);
      EXPECT_LT(solartest::SeparationArcSeconds(ra, dec, refRa, refDec), 5 + 8.8 / body.EarthDistance);
    }
    const float hours[] = {body.RiseHours, body.TransitHours, body.SetHours};
    const char* columns[] = {"rise_h", "transit_h", "set_h"};
    for (int k = 0; k < 3; ++k) {
      ASSERT_FALSE(table.Text(row, columns[k]).empty()) << "every planet rises and sets at 40 degrees north";
      const double difference = std::fmod(hours[k] - table.Number(row, columns[k]) + 36, 24) - 12;
      EXPECT_LT(std::fabs(difference) * 60, 8) << columns[k];
      worstEvent = std::max(worstEvent, std::fabs(difference) * 60);
    }
  }
  RecordProperty("worst_event_minutes", seriestest::Figure(worstEvent));
}

// Pluto's place is astrometric. Meeus, example 37.a: 1992 October 13.0,
// 15h31m43.7s, -4 27' 29"; the constant terms of the program's series differ
// from the book's by 4.8" in heliocentric longitude. PyEphem's Pluto drifts
// away from this series after 2000 (16" by 2099).
TEST_F(PlanetOnPipelineData, PlutoIsAstrometric) {
  BodyPosition body;
  double ra = 0;
  double dec = 0;
  ASSERT_EQ(PlanetEphemeris(7, 2448908.5, ra, dec, body), SeriesFileStatus::Ok);
  EXPECT_LT(solartest::SeparationArcSeconds(ra, dec, astrotest::Sexagesimal(15, 31, 43.7),
                                            astrotest::Sexagesimal(-4, 27, 29)),
            5);
  const oracle::Table table("planet_places.csv");
  double worst = 0;
  for (size_t row = 0; row < table.RowCount(); ++row) {
    if (table.Number(row, "planet") != 7) {
      continue;
    }
    SCOPED_TRACE(table.Text(row, "jd"));
    ASSERT_EQ(PlanetEphemeris(7, table.Number(row, "jd"), ra, dec, body), SeriesFileStatus::Ok);
    const double separation =
        solartest::SeparationArcSeconds(ra, dec, table.Number(row, "j2000_ra_h"), table.Number(row, "j2000_dec_deg"));
    EXPECT_LT(separation, 17);
    worst = std::max(worst, separation);
    EXPECT_NEAR(body.Elongation, table.Number(row, "elong_deg"), 0.005);
    EXPECT_NEAR(body.Illumination, table.Number(row, "phase_pct"), 0.05);
  }
  RecordProperty("worst_pluto_arcsec", seriestest::Figure(worst));
}

// The record: the planet's fields and nothing else.
TEST_F(PlanetOnPipelineData, RecordFields) {
  solartest::UseOracleSite();
  BodyPosition before;
  before.BodyKind = kMajorBody;
  before.SourceLine = 12;
  before.TailRA = 5;
  before.TailDec = 6;
  before.SemiDiameter = 7;
  before.LimbAngle = 8;
  before.BrightLimbAngle = 9;
  for (int16_t planet = 0; planet <= 7; ++planet) {
    SCOPED_TRACE(planet);
    BodyPosition body = before;
    double ra = 0;
    double dec = 0;
    ASSERT_EQ(PlanetEphemeris(planet, 2460400.3, ra, dec, body), SeriesFileStatus::Ok);
    EXPECT_EQ(body.Name, BodyName(*BodyFromPlanetNumber(planet)));
    EXPECT_EQ(body.TailRA, 0);
    EXPECT_EQ(body.TailDec, 0);
    EXPECT_EQ(body.BodyKind, before.BodyKind);
    EXPECT_EQ(body.SourceLine, before.SourceLine);
    EXPECT_EQ(body.SemiDiameter, before.SemiDiameter);
    EXPECT_EQ(body.LimbAngle, before.LimbAngle);
    EXPECT_EQ(body.BrightLimbAngle, before.BrightLimbAngle);
    EXPECT_GE(body.RA, 0);
    EXPECT_LT(body.RA, 24);
    // Illumination (1 + cos i) / 2 in percent gives the phase angle i of the
    // magnitude; the diameter is twice the semidiameter at 1 AU over the distance.
    const double i = std::acos(2 * body.Illumination / 100 - 1) / kPlanetRad;
    EXPECT_NEAR(body.Magnitude, PlanetMagnitude(planet, i, body.SunDistance, body.EarthDistance), 1e-4);
    EXPECT_NEAR(body.ApparentDiameter, 2 * EquatorialSemiDiameter(planet) / body.EarthDistance, 1e-4);
  }
}

// The report's lines: dotted labels of 25 characters, each line ended by CR
// LF; "NO" for a planet that does not rise or set that day, the transit
// always an hour; a second size only for Jupiter and Saturn; Pluto's header
// says astrometric.
TEST_F(PlanetOnPipelineData, ReportLines) {
  core::SiteLatitude = 85;  // Saturn, 9 degrees south of the equator in 2024 March, stays below
  BodyPosition body;
  double ra = 0;
  double dec = 0;
  QString report;
  ASSERT_EQ(PlanetEphemeris(4, 2460384.5, ra, dec, body, &report), SeriesFileStatus::Ok);
  ASSERT_LT(dec, -6);
  ASSERT_TRUE(report.endsWith(QStringLiteral("\r\n")));
  QStringList lines = report.split(QStringLiteral("\r\n"));
  lines.removeLast();
  ASSERT_EQ(lines.size(), 13);
  EXPECT_EQ(lines[0], QStringLiteral("Topocentric Apparent Eq. Coord. J2000.0"));
  EXPECT_EQ(lines[1], QStringLiteral("R.A. .................... ") + SexagesimalText(ra));
  EXPECT_EQ(lines[2], QStringLiteral("DEC. ....................") + SexagesimalText(dec));
  EXPECT_EQ(lines[3], QStringLiteral("Rise..................... NO"));
  EXPECT_EQ(lines[4], QStringLiteral("Transit.................. ") + EventHoursText(body.TransitHours));
  EXPECT_EQ(lines[5], QStringLiteral("Set...................... NO"));
  EXPECT_TRUE(lines[6].startsWith(QStringLiteral("Distance to the Earth.... ")));
  EXPECT_TRUE(lines[6].endsWith(QStringLiteral(" AU")));
  EXPECT_TRUE(lines[7].startsWith(QStringLiteral("Distance to the Sun...... ")));
  EXPECT_TRUE(lines[8].startsWith(QStringLiteral("Elongation from the Sun.. ")));  // the pattern's blank
  EXPECT_TRUE(lines[8].endsWith(QChar(0x00BA)));
  EXPECT_TRUE(lines[9].startsWith(QStringLiteral("Phase angle.............. ")));
  EXPECT_TRUE(lines[10].startsWith(QStringLiteral("Illuminated fraction..... ")));
  EXPECT_TRUE(lines[10].endsWith(QStringLiteral("%")));
  EXPECT_TRUE(lines[11].startsWith(QStringLiteral("Visual magnitude.........")));
  EXPECT_TRUE(lines[11].endsWith(QStringLiteral("m")));
  EXPECT_TRUE(lines[12].contains(QStringLiteral("x"))) << "Saturn has a polar diameter";
  EXPECT_EQ(body.RiseHours, 999);
  EXPECT_EQ(body.SetHours, 999);
  EXPECT_LT(body.TransitHours, 24);

  // A planet that rises: its hour in the report; north of the equator a "+".
  core::SiteLatitude = 40;
  ASSERT_EQ(PlanetEphemeris(3, 2460384.5, ra, dec, body, &report), SeriesFileStatus::Ok);
  ASSERT_GT(dec, 0);
  lines = report.split(QStringLiteral("\r\n"));
  EXPECT_EQ(lines[2], QStringLiteral("DEC. ....................+") + SexagesimalText(dec));
  EXPECT_EQ(lines[3], QStringLiteral("Rise..................... ") + EventHoursText(body.RiseHours));
  EXPECT_EQ(lines[11], QStringLiteral("Visual magnitude.........") + core::Format(body.Magnitude, u" #0.0;-#0.0") +
                           QStringLiteral("m"));
  EXPECT_EQ(lines[12].count(QLatin1Char('x')), 1);

  ASSERT_EQ(PlanetEphemeris(7, 2460384.5, ra, dec, body, &report), SeriesFileStatus::Ok);
  lines = report.split(QStringLiteral("\r\n"));
  EXPECT_EQ(lines[0], QStringLiteral("Astrometric Eq. Coord. J2000.0"));
  EXPECT_EQ(lines[12], QStringLiteral("Size..................... ") +
                           core::Format(2 * 1.49f / body.EarthDistance, u"#0.00") + QStringLiteral("\""));
}

}  // namespace
