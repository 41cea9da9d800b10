// The photometric model of the visibility prediction: the sky's surface
// brightness from the naked-eye limiting magnitude and back, and the eye's
// threshold contrast for an object of a given apparent size against a
// background of a given surface brightness.
//
// The threshold contrast is looked up in the table of the resource file's
// section "datoscontraste:" (7 size abscissae, the base-10 logarithms of sizes
// in arcminutes, then 24 rows of 7 base-10 logarithms of the threshold
// contrast for the backgrounds 4, 5, ... 27 mag/arcsec²) with three-point
// interpolation along both axes. The section is parsed once per reading of
// the resource file, which is itself kept while the file is unchanged.
//
// All values are single precision: surface brightness in mag/arcsec², sizes
// in arcminutes.
#pragma once

#include <QString>

#include <array>
#include <memory>

namespace objects {

// Sky surface brightness for a naked-eye limiting magnitude: 27 above 8.5,
// else one of three fitted branches (linear below -3.12, an eighth-power
// term below 5.111, a quadratic from 5.111 to 8.5).
float SkyBrightnessFromLimit(float nelm);
// Naked-eye limiting magnitude for a sky surface brightness: 8.5 above 27,
// else one of three fitted branches. The two functions are approximate
// inverses of each other (6.5 gives 21.436 and back 6.426).
float LimitFromSkyBrightness(float sb);

// The value at x of the quadratic through three consecutive points
// (xs[i], ys[i]) of n points (n >= 3, xs increasing): the window starts one
// point before the first abscissa not below x, kept within the table. With
// n = 3 the window is always the three points, also outside their range.
// Each factor of a Lagrange term is rounded to single precision as it is
// multiplied in. Equal abscissae give a value that is not finite.
float Interpolate3(float x, const float* xs, const float* ys, int n);

inline constexpr int kContrastSizes = 7;
inline constexpr int kContrastFirstBackground = 4;
inline constexpr int kContrastLastBackground = 27;
inline constexpr int kContrastRows = kContrastLastBackground - kContrastFirstBackground + 1;

// The threshold-contrast table of the resource file.
struct ContrastTable {
  // log10 of the apparent sizes in arcminutes, increasing (index 0..6 for
  // the abscissae 1..7).
  std::array<float, kContrastSizes> LogSizes{};
  // log10 of the threshold contrast: LogContrast[background - 4][size index].
  std::array<std::array<float, kContrastSizes>, kContrastRows> LogContrast{};
};

// The three rows and three columns a lookup interpolates between: the first
// background row (4 .. 25) and the first size abscissa (1 .. 5, 1-based).
struct ContrastWindow {
  int FirstRow = 0;
  int FirstColumn = 0;
};
ContrastWindow ContrastWindowAt(const ContrastTable& table, float logSize, float background);

// The threshold contrast (not its logarithm) for an apparent size in
// arcminutes and a background surface brightness; outside the table it is
// extrapolated from the three end rows or columns. A size that is not above 0
// or a value that is not finite gives a value that is not finite.
float ThresholdContrast(const ContrastTable& table, float size, float background);

// Why the table could not be had.
enum class ContrastTableStatus { Ok, NoResourceFile, NoSection, ShortSection };

// The contrast table of the resource file of rootFolder, parsed once for each
// reading of the file. On any status but Ok the result is null.
std::shared_ptr<const ContrastTable> LoadContrastTable(const QString& rootFolder, ContrastTableStatus* status = nullptr);

// How many times the section has been parsed since the program started (a
// measure for tests that the table is kept).
int ContrastSectionReads();

}  // namespace objects
