// The resource file TARVO.RES as a damaged or hand-edited file: every
// section reader takes what it finds without reading past a line or the
// file, and the values it took are then used as the program uses them.
#include "fuzz_support.h"

#include "astro/night_report.h"
#include "astro/planet_magnitudes.h"
#include "astro/planet_table.h"
#include "astro/precession.h"
#include "astro/sky_coordinates.h"
#include "catalog/atlas_charts.h"
#include "chart/abbreviations.h"
#include "chart/sky_outline_data.h"
#include "core/resource_file.h"

#include <memory>
#include <string>

namespace {

// Sky positions (hours, degrees) the tables are looked up at: the poles, the
// equator at 0 h and 24 h, and a few ordinary places.
constexpr float kPlaces[][2] = {{0, 90}, {0, -90}, {0, 0}, {23.999f, 0}, {24, 0}, {5.5f, -5}, {12.7f, 41.3f},
                                {18.6f, -30}, {2.5f, 89.3f}};
constexpr double kJulianDays[] = {2451545.0, 2460676.5, 2305447.5};

// A generic walk over the first section the input names in its first line:
// lines, items and numbers in turn until the reader meets the end.
void WalkSection(const QString& root, const std::string& firstLine) {
  std::string key = firstLine;
  core::ResourceReader reader;
  if (!core::OpenResourceSection(key, reader, root)) return;
  for (int i = 0; i < 400 && !reader.ReachedEnd(); ++i) {
    std::string text;
    double number = 0;
    float single = 0;
    switch (i % 4) {
      case 0: reader.ReadLine(text); break;
      case 1: reader.ReadItem(text); break;
      case 2: reader.ReadNumber(number); break;
      default: reader.ReadNumber(single); break;
    }
  }
  FUZZ_CHECK(reader.IsOpen());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::ResetState();
  const QByteArray input = fuzzsupport::Bytes(data, size);
  fuzzsupport::WriteRootFile(QString::fromLatin1(core::kResourceFileName), input);
  const QString root = fuzzsupport::Root();

  // Constellation labels (with the outline files missing).
  chart::LoadSkyOutlineData();
  for (const chart::ConstellationEntry& entry : chart::ConstellationTable) {
    FUZZ_CHECK(entry.Abbreviation.size() <= 3);
  }

  // Constellation limits and the lookup over them.
  auto limits = std::make_unique<astro::ConstellationLimitTable>();
  astro::LoadConstellationLimits(root, *limits);
  for (const auto& place : kPlaces) {
    astro::FindConstellation(place[0], place[1], *limits);
  }

  // Nutation terms and their sums.
  astro::NutationTerm terms[astro::kNutationTermCount];
  if (astro::ReadNutationTerms(root, terms)) {
    for (double jd : kJulianDays) {
      double dEps = 0;
      double dPsi = 0;
      astro::SumNutation(terms, jd, dEps, dPsi);
    }
  }

  // Mean elements and the planet table built from them.
  astro::ResetMeanElementTable();
  if (astro::LoadMeanElementTable(root)) {
    for (int body = 0; body < astro::kMeanElementBodies; ++body) {
      astro::MeanElementsAt(body, kJulianDays[0]);
    }
    astro::PlanetCircumstanceTable table{};
    astro::AllPlanetsTable(kJulianDays[1], table);
  }
  astro::ResetMeanElementTable();

  // Night report targets.
  const astro::PlanetCircumstanceTable planets{};
  astro::NightTargetTable targets;
  astro::ReadNightTargets(root, planets, targets);

  // Atlas band tables and chart numbers from them.
  catalog::AtlasBandTableSet bands;
  catalog::LoadAtlasBandTables(root, bands);
  for (const auto& place : kPlaces) {
    catalog::AtlasChartFromBands(bands.Uranometria, place[0], place[1]);
    catalog::AtlasChartFromBands(bands.SkyAtlas, place[0], place[1]);
  }

  // Catalogue prefixes.
  chart::LoadAbbreviations(root);

  // Whatever section the first line names, read every way.
  const qsizetype lineEnd = input.indexOf('\n');
  WalkSection(root, input.left(lineEnd < 0 ? 0 : lineEnd).toStdString());
  return 0;
}
