// What an atlas page prints around the renderer's chart: the page's colour
// table and chart state, the two optional overlays (constellation labels from
// "conslab.txt" and the chart numbers of a next-level atlas from limits
// files), and the numbers of the neighbouring charts along the chart's border,
// so that the reader can turn to the chart that continues the sky beyond each
// edge and corner.
//
// Everything here prints in the user scale the renderer leaves on the page:
// the chart's centre at (180, 0), x to the right, y upward (negative height).
#pragma once

#include "atlas/atlas_files.h"
#include "atlas/atlas_plan.h"
#include "chart/drawing_context.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "platform/drawing_surface.h"

#include <QByteArrayView>

#include <array>
#include <functional>
#include <vector>

namespace atlas {

inline constexpr char kNeighbourFontName[] = "Swis721 BT";
inline constexpr double kNeighbourFontSize = 10;
// The font the page's printing goes back to after an overlay.
inline constexpr char kAtlasChartFontName[] = "Arial Narrow";

// The eight places of the neighbour numbers, in the order they are looked up
// and printed: the three of the top row (right, centre, left), the right and
// left middle, the three of the bottom row (right, centre, left). East is to
// the left on a chart, so the right column lies towards smaller right
// ascension.
inline constexpr int kNeighbourPlaces = 8;

// The plan number of the chart shown at each place for chart `chart` (from 1)
// of `plan`, 0 where there is none: beyond a pole, outside the plan, or when
// the search finds no other chart. Each place probes the sky 0.01 h or 0.01
// degree beyond an edge; the chart found is the one of the probe's band (the
// first chart whose bottom edge is at or below the probe) nearest in right
// ascension, through 24 h, the scan running on until a chart's top edge lies
// below the probe. Ties go to the chart met first.
std::array<int, kNeighbourPlaces> NeighbourChartNumbers(const AtlasPlan& plan, int chart);

// Prints the neighbour numbers of chart `chart` on `page` in `colour`, bold
// "Swis721 BT" at 10 points, then puts the page's font back to "Arial
// Narrow", not bold, at `chartFontSize`.
void PrintNeighbourNumbers(platform::DrawingSurface& page, const AtlasPlan& plan, int chart,
                           platform::Colour colour, double chartFontSize);

// The page's colour table from the atlas window's swatches: the chart on
// white paper, the object kinds, lines and grids in their swatches' colours,
// double stars green, everything else black.
core::ColourTable AtlasPageColours(const std::array<platform::Colour, kSwatchCount>& swatches);

// Puts a page's print values into `state`: the star size from the window's
// star size box (the plain numeric conversion: "1,5" gives 1, an empty box
// 0), the print session, fixed deep-sky level 1, the printer's pen width
// left as it is, and the chart font (named "Arial Narrow", its size rounded).
void SetAtlasPageState(core::ChartState& state, const QString& starSizeText, const platform::SurfaceFont& chartFont);

// The overlays' visibility test: (x, y) lies inside the page's user scale
// less 2.5 % of the scale's width on every side (strictly).
bool InsideOverlayArea(const platform::DrawingSurface& page, double x, double y);

// The chart-plane point of a sky position (right ascension in hours,
// declination in degrees), as the renderer projected the page's chart.
using SkyToPage = std::function<void(float ra, float dec, double& x, double& y)>;
// The projection of the chart of CurrentChartState as the drawing whose
// values are `drawn` made it: its mirrors and rotation (none on a printed
// chart, whatever the main map's rotation).
SkyToPage PageProjection(const chart::WorkingValues& drawn);

inline constexpr char kOverlayFontName[] = "Swis721 BdOul BT";
inline constexpr char kLabelFileName[] = "conslab.txt";

// The label overlay: each label of the file `path` whose point passes the
// visibility test, centred on it, in outline "Swis721 BdOul BT" at 10 points
// in `colour`. The page's font goes back to "Arial Narrow", not bold, at
// `chartFontSize`.
void PrintConstellationLabels(platform::DrawingSurface& page, const QString& path, platform::Colour colour,
                              double chartFontSize, const SkyToPage& project);

// Whether the limits text of the window names files to number from: one
// existing file, or two names joined by ";" of which the first exists and the
// second is empty or exists.
bool NextLevelFilesExist(const QString& limitsText);

// The next-level overlay: the chart numbers of the limits file(s) named by
// `limitsText` at the chart centres that pass the visibility test. One file
// prints in outline "Swis721 BdOul BT" at 11 points; of two names joined by
// ";" the first prints bold at 11 and the second plain at 6 (an empty or
// missing second name prints nothing). A line that cannot be read prints
// nothing and still counts. The page's font goes back to "Arial Narrow", not
// bold, at `chartFontSize`.
void PrintNextLevelNumbers(platform::DrawingSurface& page, const QString& limitsText, platform::Colour colour,
                           double chartFontSize, const SkyToPage& project);

}  // namespace atlas
