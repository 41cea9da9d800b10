// The atlas generator's files, plain text in the Windows-1252 code page with
// CR LF line ends:
// - the setup file (.atl, "default.atl" in the root folder), 49 lines of one
//   value each: the 17 swatch colours, the 20 texts of the boxes 0 .. 19 as
//   they stand, the 12 tick values; numbers in the plain print form
//   (" 32768 ");
// - the limits file (.lim) written beside it: one line a planned chart with
//   its centre and limits, six numbers in the plain print form
//   (" 0  81 -3  3  90  72 ").
// Both are written through the platform's safe replace.
#pragma once

#include "atlas/atlas_plan.h"
#include "platform/drawing_surface.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace atlas {

inline constexpr int kSwatchCount = 17;
inline constexpr int kStoredTextCount = 20;
inline constexpr int kStoredCheckCount = 12;
inline constexpr int kSetupLineCount = kSwatchCount + kStoredTextCount + kStoredCheckCount;
inline constexpr char kDefaultSetupName[] = "default.atl";

// What a setup file holds.
struct AtlasSetup {
  std::array<platform::Colour, kSwatchCount> Colours{};
  std::array<QString, kStoredTextCount> Texts;
  std::array<int, kStoredCheckCount> Checks{};
  bool operator==(const AtlasSetup&) const = default;
};

// The setup file's bytes.
QByteArray AtlasSetupBytes(const AtlasSetup& setup);
// Reads a setup file's bytes into `setup`, line by line in the file's order.
// A file that ends early leaves the values beyond its end as they were; a
// line that is not a whole number where a colour (0 .. 16777215) or a tick
// value (0 or 1) is due leaves that value. A text line is taken whole,
// blanks and commas included.
void ReadAtlasSetup(QByteArrayView bytes, AtlasSetup& setup);

// The limits file of a plan: one line a chart, chart 1 first.
QByteArray AtlasLimitsBytes(const AtlasPlan& plan);
// One limits line: the centre RA and Dec, RA min, RA max, Dec max, Dec min.
using LimitsLine = std::array<float, 6>;
// Reads a limits file: one entry a line, chart 1 first, empty where the line
// does not hold six numbers. At most kMaxAtlasCharts lines are read.
std::vector<std::optional<LimitsLine>> ReadAtlasLimits(QByteArrayView bytes);

// One record of "conslab.txt": a label, its right ascension (hours) and
// declination (degrees).
struct ConstellationLabel {
  QString Text;
  double Ra = 0;
  double Dec = 0;
  bool operator==(const ConstellationLabel&) const = default;
};
// The records of a label file up to the first one that cannot be read (three
// comma-separated fields, the last two decimal numbers with a point; a label
// in double quotes keeps its commas and leading blanks, the quotes dropped).
// Blank lines are skipped. `complete` tells whether every record was read.
std::vector<ConstellationLabel> ReadConstellationLabels(QByteArrayView bytes, bool* complete = nullptr);

// The limits file saved beside `setupPath`: its suffix replaced by "lim"
// ("big.atl" gives "big.lim"; a dot in a folder name is kept). Empty when the
// file name holds no dot: such a setup has no limits file.
QString AtlasLimitsPath(const QString& setupPath);

// A number in the plain print form of the files: a blank or a minus sign,
// decimal digits (at most seven significant, no exponent) and a blank.
QString PlainPrintNumber(double value);
// A whole number in the same form, with all its digits (the colours).
QString PlainPrintInteger(long long value);

}  // namespace atlas
