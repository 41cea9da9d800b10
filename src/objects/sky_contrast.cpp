/*
 * Converts between limiting magnitude and sky brightness with fitted curves, and computes
 * threshold contrast from a table of logarithms. A lookup picks a window of three rows and three
 * columns, interpolates down each column to the background, then across the three results to the
 * size, and undoes the logarithm. The table has to be loaded first; loading keeps the last good
 * parse in globals under one mutex and shares it with callers.
 */
#include "objects/sky_contrast.h"

#include "core/resource_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>

namespace objects {

// The order of the tests matters: each branch relies on the earlier ones having taken their range.
// A limit of 0 reaches the eighth-power branch and gives 8.50.
float SkyBrightnessFromLimit(float n) {
  if (n > 8.5f) return 27;
  if (n < -3.12f) return 1.0897f * n + 8.3839f;
  if (n < 5.111f) return 1.0686334e-5f * std::pow(n, 8.0f) + 1.1721614f * n + 8.5001927f;
  return 0.3913035f * n * n - 3.1308976f * n + 25.25435f;
}

float LimitFromSkyBrightness(float s) {
  if (s > 27) return 8.5f;
  if (s < 5) return 0.9175f * s - 7.6925f;
  // A sky of 20 comes here: 41.038 - 21.5631 - 13.9239 = 5.55.
  if (s > 19.284f) return 2.0519f * s - 21.5631f - 0.0348098f * s * s;
  return 7.046283e-11f * std::pow(s, 8.0f) - 5.3967e-5f * std::pow(s, 4.0f) + 0.999447f * s - 8.09698f;
}

float Interpolate3(float x, const float* xs, const float* ys, int n) {
  // 1-based as the table is: i is the first abscissa not below x.
  int i = n + 1;
  for (int k = 1; k <= n; ++k) {
    if (xs[k - 1] >= x) {
      i = k;
      break;
    }
  }
  // With n = 7 and i = 4 the window is points 3 to 5. An x beyond the last abscissa leaves i = 8,
  // so start falls back from 7 to 5.
  int start = i - 1;
  if (start <= 1) start = 1;
  if (start >= n - 2) start = n - 2;
  float sum = 0;
  for (int j = start; j <= start + 2; ++j) {
    float product = ys[j - 1];
    for (int k = start; k <= start + 2; ++k) {
      // Skipping the term's own point avoids 0 / 0. At x equal to an abscissa the other two terms
      // vanish, so the curve passes through the table's values.
      if (k == j) continue;
      const float factor = (x - xs[k - 1]) / (xs[j - 1] - xs[k - 1]);
      product = product * factor;
    }
    sum += product;
  }
  return sum;
}

ContrastWindow ContrastWindowAt(const ContrastTable& table, float logSize, float background) {
  ContrastWindow window;
  // The whole part of the background, kept within reach of the table so that
  // a huge value converts safely.
  const double r = std::floor(std::clamp(static_cast<double>(background), -1e6, 1e6));
  if (r < 5) {
    window.FirstRow = kContrastFirstBackground;
  } else if (r > 26) {
    window.FirstRow = kContrastLastBackground - 2;
  } else {
    // A background of 21.4 gives row 20, so rows 20, 21 and 22 surround it.
    window.FirstRow = static_cast<int>(r) - 1;
  }
  // A size above the whole table keeps j at 7 and so gets the last three columns, 5 to 7.
  int j = kContrastSizes;
  for (int k = 1; k <= kContrastSizes; ++k) {
    if (table.LogSizes[static_cast<std::size_t>(k - 1)] >= logSize) {
      j = k;
      break;
    }
  }
  if (j < 2) {
    window.FirstColumn = 1;
  } else if (j > 6) {
    window.FirstColumn = 5;
  } else {
    window.FirstColumn = j - 1;
  }
  return window;
}

float ThresholdContrast(const ContrastTable& table, float size, float background) {
  // Rejected before the logarithm and the window search, since neither has a usable answer for
  // these values.
  if (!(size > 0) || !std::isfinite(size) || !std::isfinite(background)) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  const float logSize = std::log10(size);
  const ContrastWindow window = ContrastWindowAt(table, logSize, background);
  std::array<float, 3> rows{};
  for (int i = 0; i < 3; ++i) rows[static_cast<std::size_t>(i)] = static_cast<float>(window.FirstRow + i);
  std::array<float, 3> columns{};
  std::array<float, 3> byColumn{};
  for (int c = 0; c < 3; ++c) {
    // FirstColumn counts from 1 and the arrays from 0, hence the - 1; rows are offset by 4
    // instead, so background 20 is index 16.
    const auto column = static_cast<std::size_t>(window.FirstColumn - 1 + c);
    std::array<float, 3> values{};
    for (int i = 0; i < 3; ++i) {
      values[static_cast<std::size_t>(i)] =
          table.LogContrast[static_cast<std::size_t>(window.FirstRow - kContrastFirstBackground + i)][column];
    }
    columns[static_cast<std::size_t>(c)] = table.LogSizes[column];
    byColumn[static_cast<std::size_t>(c)] = Interpolate3(background, rows.data(), values.data(), 3);
  }
  const float lg = Interpolate3(logSize, columns.data(), byColumn.data(), 3);
  return std::pow(10.0f, lg);
}

namespace {

std::mutex g_tableMutex;
// The file text the kept table was parsed from: a new reading of the file is
// a new object.
std::shared_ptr<const core::ResourceText> g_keptText;
// Shared ownership lets a caller go on using an older table after a new reading replaces it here.
std::shared_ptr<const ContrastTable> g_keptTable;
int g_sectionReads = 0;

}  // namespace

std::shared_ptr<const ContrastTable> LoadContrastTable(const QString& rootFolder, ContrastTableStatus* status) {
  const auto report = [status](ContrastTableStatus value) {
    if (status != nullptr) *status = value;
  };
  core::ResourceReader reader;
  std::string key = "datoscontraste:";
  if (!core::OpenResourceSection(key, reader, rootFolder)) {
    report(ContrastTableStatus::NoResourceFile);
    return nullptr;
  }
  const std::lock_guard<std::mutex> lock(g_tableMutex);
  // This compares pointers, not characters. Holding g_keptText keeps the old text alive, so a new
  // one cannot turn up at the same address and pass for it.
  if (g_keptTable != nullptr && g_keptText == reader.Text()) {
    report(ContrastTableStatus::Ok);
    return g_keptTable;
  }
  // Counted before parsing, so failed attempts count too; a failure is not kept, and the next call
  // parses again.
  ++g_sectionReads;
  auto table = std::make_shared<ContrastTable>();
  int numbersRead = 0;
  const auto read = [&reader, &numbersRead](float& value) {
    if (!reader.ReadNumber(value) || !std::isfinite(value)) return false;
    ++numbersRead;
    return true;
  };
  // The section is read in file order, 7 sizes and then 24 * 7 entries, 175 numbers in all; after
  // the first failure, ok stops further reads.
  bool ok = true;
  for (float& size : table->LogSizes) ok = ok && read(size);
  for (auto& row : table->LogContrast) {
    for (float& entry : row) ok = ok && read(entry);
  }
  if (!ok) {
    // A header that no line matches leaves the reader at the end of the file,
    // so that not even the first number reads.
    report(numbersRead == 0 && reader.ReachedEnd() ? ContrastTableStatus::NoSection
                                                   : ContrastTableStatus::ShortSection);
    return nullptr;
  }
  // Text and table are replaced together and only after a full read, so a failed parse leaves the
  // earlier pair matched.
  g_keptText = reader.Text();
  g_keptTable = table;
  report(ContrastTableStatus::Ok);
  return table;
}

int ContrastSectionReads() {
  const std::lock_guard<std::mutex> lock(g_tableMutex);
  return g_sectionReads;
}

}  // namespace objects
