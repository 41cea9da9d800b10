// The ephemeris series files of EPHEM (VSOP87.BIN, MOON.BIN, PLUTO.BIN) as
// damaged files: a file whose layout does not fit is refused as damaged, and
// the series of one that is taken are evaluated as the program evaluates
// them, reports included. An input holds the three files in that order, cut
// at the part separator; the files it lacks are missing.
#include "fuzz_support.h"

#include "astro/moon_ephemeris.h"
#include "astro/planet_ephemeris.h"
#include "astro/pluto.h"
#include "astro/vsop87.h"

namespace {

const std::vector<QString> kNames = {QStringLiteral("EPHEM/VSOP87.BIN"), QStringLiteral("EPHEM/MOON.BIN"),
                                     QStringLiteral("EPHEM/PLUTO.BIN")};
constexpr double kJulianDays[] = {2451545.0, 2460676.25};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::StartWithBareResourceFile();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<QByteArray> parts = fuzzsupport::ResetAndWriteParts(data, size, kNames);

  for (const double jd : kJulianDays) {
    for (int body = static_cast<int>(astro::Body::Mercury); body <= static_cast<int>(astro::Body::Earth); ++body) {
      double l = 0;
      double b = 0;
      double r = 0;
      const astro::SeriesFileStatus status = astro::Vsop87Heliocentric(jd, static_cast<astro::Body>(body),
                                                                       astro::Fk5::Apply, l, b, r);
      FUZZ_CHECK(status != astro::SeriesFileStatus::Ok || parts[0].size() >= astro::Vsop87Series::kDirectoryBytes);
    }
    double ra = 0;
    double dec = 0;
    astro::BodyPosition sun;
    astro::SunPosition(jd, ra, dec, sun);

    astro::MoonGeocentricPlace place;
    astro::MoonGeocentric(jd, place);
    astro::BodyPosition moon;
    QString moonReport;
    astro::MoonEphemeris(jd, 0, ra, dec, moon, &moonReport);

    double l = 0;
    double b = 0;
    double r = 0;
    astro::PlutoHeliocentric(jd, l, b, r);

    for (int16_t planet = 0; planet <= 7; ++planet) {
      astro::BodyPosition body;
      QString report;
      QString failedFile;
      const astro::SeriesFileStatus status = astro::PlanetEphemeris(planet, jd, ra, dec, body, &report, &failedFile);
      FUZZ_CHECK(status == astro::SeriesFileStatus::Ok || !failedFile.isEmpty());
    }
  }
  return 0;
}
