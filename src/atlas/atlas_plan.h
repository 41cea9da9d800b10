// The tiling of the sky into the charts of a printed atlas. The sky is cut
// into declination bands of equal height from the north pole to the south
// pole, and each band into equal slices of right ascension whose width
// follows the band's edge nearer the equator, so that a landscape chart of
// the atlas's vertical zoom always covers its slice. Charts are numbered from
// 1: bands from north to south, slices by rising right ascension from 0 h.
//
// The arithmetic is single precision with every division and sum taken in
// double precision and then stored, and whole numbers are rounded half to
// even, so that the plan is the same chart for chart wherever it is made.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace atlas {

// The most charts an atlas holds; a zoom that needs more is refused.
inline constexpr int kMaxAtlasCharts = 5000;
// The zoom a box that holds no number (or 0) is set to.
inline constexpr float kFallbackZoom = 23.0f;
inline constexpr char kFallbackZoomText[] = "23";

// The plan of an atlas. Chart k (from 1) is element k - 1.
struct AtlasPlan {
  std::int16_t AtlasChartCount = 0;
  // 0: centre right ascension, hours; 1: centre declination, degrees.
  std::vector<std::array<float, 2>> AtlasChartCentres;
  // 0: RA min, 1: RA max (hours; RA min of a band's first chart is negative),
  // 2: Dec max, 3: Dec min (degrees).
  std::vector<std::array<float, 4>> AtlasChartLimits;
  // The band header lines' positions: true for the first chart of a band.
  std::vector<bool> FirstOfBand;

  bool Empty() const { return AtlasChartCount == 0; }
};

// What planning a zoom gives.
struct PlanOutcome {
  // False when the zoom needs more than kMaxAtlasCharts charts; the plan is
  // then empty and NeededCharts says how many it would need at least.
  bool Accepted = true;
  long long NeededCharts = 0;
  AtlasPlan Plan;
};

// Plans the atlas of vertical zoom `zoom` degrees. A negative or not finite
// zoom gives an empty plan. Bands whose nearer-equator edge lies beyond a pole
// (zooms above 225 degrees) take the slice width 180 hours larger, so that
// such a zoom plans a chart a band.
PlanOutcome PlanAtlas(float zoom);

// The number of declination bands of zoom `zoom` (degrees, above 0).
double AtlasBandCount(float zoom);
// The slice width, hours, of the band centred on `dec` for zoom `zoom`. A
// chart edge beyond a pole makes the slice 180 hours wider, which leaves one
// chart in the band.
float AtlasSliceWidth(float zoom, float dec);

// The zoom the box's text gives: the number the text begins with (a point as
// the only decimal separator, blanks skipped, 0 when none). 0 gives
// kFallbackZoom and `text` becomes kFallbackZoomText.
float AtlasZoomFromText(QString& text);

// The plan list's lines: the count line "CHARTS:84", then one line a chart:
// "001: 00.00h / +81.00º " (hours, degrees) followed, on the first chart of a band, by
// "--------DEC:81--------------------". The numbers use `decimalPoint` as
// their decimal separator.
QString AtlasCountLine(int count, QChar decimalPoint = u'.');
QString AtlasChartLine(int chart, float ra, float dec, bool firstOfBand, QChar decimalPoint = u'.');
QStringList AtlasPlanListing(const AtlasPlan& plan, QChar decimalPoint = u'.');

}  // namespace atlas
