#include "catalog/atlas_charts.h"

#include "core/number_text.h"
#include "core/resource_file.h"
#include "core/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace catalog {

AtlasBandTableSet AtlasBandTables;

namespace {

constexpr int kMaxChartsPerBand = 1000;

// The whole part of a value (truncated toward zero) as an int; values beyond
// the int range stop at its ends and NaN gives 0, so that absurd inputs give
// absurd chart numbers instead of undefined conversions.
int WholePart(double value) {
  if (std::isnan(value)) return 0;
  const double whole = core::Fix(value);
  if (whole >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (whole <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}

// Reads the four columns of a band table section; minutesPerUnit divides the
// RaStart column (60 for minutes of time, 1 for hours).
bool LoadBandTable(const QString& rootFolder, const char* key, float minutesPerUnit, AtlasBandTable& table) {
  const int bands = table.Bands;
  table = AtlasBandTable{bands};
  std::string section = key;
  core::ResourceReader reader;
  if (!core::OpenResourceSection(section, reader, rootFolder)) return false;
  AtlasBandTable loaded{bands};
  std::array<float, kUranometriaBands + 1>* columns[] = {&loaded.DecLow, &loaded.FirstChart, &loaded.Count,
                                                         &loaded.RaStart};
  for (auto* column : columns) {
    for (int i = 1; i <= bands; ++i) {
      float value = 0;
      if (!reader.ReadNumber(value)) return false;
      (*column)[i] = value;
    }
  }
  for (int i = 1; i <= bands; ++i) loaded.RaStart[i] /= minutesPerUnit;
  table = loaded;
  return true;
}

struct MillenniumRing {
  float From;  // |dec| at and above which the ring applies
  int Charts;  // charts per volume, N
  float Width; // chart width, minutes of right ascension, W
  int Base;    // running total of N from the pole
};

// Rings from the pole to the equator; every ring covers the 8 hours of a
// volume (N × W = 480 minutes).
constexpr MillenniumRing kMillenniumRings[] = {
    {87, 2, 240, 2},          {81, 4, 120, 6},          {75, 8, 60, 14},   {69, 10, 48, 24},
    {63, 12, 40, 36},         {57, 14, 480.0f / 14, 50}, {51, 16, 30, 66},  {45, 20, 24, 86},
    {39, 20, 24, 106},        {33, 22, 480.0f / 22, 128}, {27, 22, 480.0f / 22, 150}, {21, 24, 20, 174},
    {15, 24, 20, 198},        {9, 24, 20, 222},         {3, 24, 20, 246},  {0, 24, 20, 270},
};
constexpr int kMillenniumChartsPerVolume = 516;

struct U2Band {
  float From;     // lower declination limit of the band
  int Before;     // charts before the band, d
  int Charts;     // charts in the band, f
  float HalfWidth;  // half a chart width, hours, e
};

constexpr U2Band kU2Bands[] = {
    {73.5f, 1, 6, 2.0f},      {62.5f, 7, 10, 1.2f},     {51.5f, 17, 12, 1.0f},    {40.5f, 29, 15, 0.8f},
    {29.5f, 44, 18, 0.667f},  {17.5f, 62, 18, 0.667f},  {5.5f, 80, 20, 0.6f},     {-5.5f, 100, 20, 0.6f},
    {-17.5f, 120, 20, 0.6f},  {-29.5f, 140, 18, 0.667f}, {-40.5f, 158, 18, 0.667f}, {-51.5f, 176, 15, 0.8f},
    {-62.5f, 191, 12, 1.0f},  {-73.5f, 203, 10, 1.2f},  {-84.5f, 213, 6, 2.0f},
};

}  // namespace

bool LoadAtlasBandTables(const QString& rootFolder, AtlasBandTableSet& tables) {
  const bool uranometria = LoadBandTable(rootFolder, "uran:", 60.0f, tables.Uranometria);
  const bool skyAtlas = LoadBandTable(rootFolder, "s2000:", 1.0f, tables.SkyAtlas);
  return uranometria && skyAtlas;
}

QString AtlasChartFromBands(const AtlasBandTable& table, float ra, float dec) {
  const int bands = std::clamp(table.Bands, 0, kUranometriaBands);
  int i = 1;
  while (i <= bands && table.DecLow[i] >= dec) ++i;
  if (i > bands) i = bands;
  const int base = core::RoundToInt32(table.FirstChart[i]) - 1;
  // No printed atlas has a band of more charts; a damaged table cannot make
  // the walk below run on.
  const int count = std::min(core::RoundToInt32(table.Count[i]), kMaxChartsPerBand);
  float boundary = table.RaStart[i];
  int j = 1;
  // A count of 1 or more means a non-zero Count, so the step is finite.
  while (j <= count && ra >= boundary) {
    boundary += 24.0f / table.Count[i];
    ++j;
  }
  if (static_cast<float>(j) > table.Count[i]) j = 1;
  return QString::number(base + j);
}

QString AtlasChartU1(float ra, float dec) { return AtlasChartFromBands(AtlasBandTables.Uranometria, ra, dec); }

QString AtlasChartS2000(float ra, float dec) { return AtlasChartFromBands(AtlasBandTables.SkyAtlas, ra, dec); }

QString AtlasChartMillennium(float ra, float dec) {
  float r = ra;
  float d = dec;
  if (std::fabs(d) > 87.0f) r = 0;
  QString volumeText;
  int v = 0;
  if (r >= 0.0f && r <= 8.0f) {
    volumeText = QStringLiteral("1");
  } else if (r > 8.0f && r <= 16.0f) {
    volumeText = QStringLiteral("2");
    v = 1;
  } else if (r > 16.0f && r < 24.0f) {
    volumeText = QStringLiteral("3");
    v = 2;
  }
  if (std::fabs(d) > 90.0f) d = 90.0f;
  const MillenniumRing* ring = &kMillenniumRings[std::size(kMillenniumRings) - 1];
  for (const MillenniumRing& candidate : kMillenniumRings) {
    if (std::fabs(d) >= candidate.From) {
      ring = &candidate;
      break;
    }
  }
  if (r == 8.0f) r = 7.99f;
  if (r == 16.0f) r = 15.99f;
  if (r == 24.0f) r = 23.99f;
  if (static_cast<float>(8 * v) < r) r -= static_cast<float>(8 * v);
  const float columns = r * 60.0f / ring->Width;
  const int k = WholePart(core::Int(columns));
  const long long volumeStart = static_cast<long long>(kMillenniumChartsPerVolume) * v;
  const long long chart = d >= 0.0f ? ring->Base - static_cast<long long>(k) + volumeStart
                                    : volumeStart + kMillenniumChartsPerVolume - ring->Base + ring->Charts - k;
  return core::StripBlanks(QString::number(chart) + u'-' + volumeText);
}

QString AtlasChartU2(float ra, float dec) {
  if (dec >= 84.5f) return QStringLiteral("1");
  if (dec < -84.5f) return QStringLiteral("220");
  const U2Band* band = &kU2Bands[std::size(kU2Bands) - 1];
  for (const U2Band& candidate : kU2Bands) {
    if (candidate.From <= dec) {
      band = &candidate;
      break;
    }
  }
  const float columns = (24.0f - ra + band->HalfWidth) / (24.0f / static_cast<float>(band->Charts));
  int k = WholePart(columns);
  if (k >= band->Charts) k = 0;
  return QString::number(static_cast<long long>(band->Before) + 1 + k);
}

QString AtlasChartHBC(float ra, float dec) {
  if (dec > 75.0f) return ra > 12.0f ? QStringLiteral("1") : QStringLiteral("2");
  int d = 0;
  if (dec > 45.0f) {
    d = 2;
  } else if (dec > 15.0f) {
    d = 20;
  } else if (dec > -15.0f) {
    d = 38;
  } else if (dec > -45.0f) {
    d = 56;
  } else if (dec > -75.0f) {
    d = 74;
  } else if (dec >= -90.0f) {
    return ra > 12.0f ? QStringLiteral("94") : QStringLiteral("93");
  }
  // Bands of 18 charts of 4/3 hours: d + 1 centred on 0 h, then d + 18 down to
  // d + 2 with increasing right ascension (2/3 and 4/3 as single-precision values).
  long long chart = WholePart((24.0 - static_cast<double>(ra) - 0.6666666865348816) / 1.3333333730697632 + 2 + d);
  if (ra > 23.333334f || ra < 0.6666667f) chart = d + 1;
  return QString::number(chart);
}

QString AtlasChartText(float ra, float dec) {
  return AtlasChartU1(ra, dec) + QStringLiteral("u1/") + AtlasChartU2(ra, dec) + QStringLiteral("u2/") +
         AtlasChartS2000(ra, dec) + QStringLiteral("s/") + AtlasChartMillennium(ra, dec) + QStringLiteral("m/") +
         AtlasChartHBC(ra, dec) + QStringLiteral("HBc");
}

}  // namespace catalog
