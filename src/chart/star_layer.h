// The stars of a chart drawing: the choice and opening of the star file, the
// star pass (the bright-star block, the zones of the open file, then, for
// coloured faint charts, the zones of CONSTEL.DAT once more), and the size
// rule and star disc that other layers share for magnitude-scaled symbols.
#pragma once

#include "chart/drawing_context.h"
#include "chart/star_file.h"

#include <QString>
#include <functional>
#include <vector>

namespace chart {

// The star file a drawing with this limiting magnitude reads: CONSTEL.DAT in
// the constellation folder for a limit of 11 or less or when the root folder
// holds no GSC.DAT, else that GSC.DAT.
QString ChooseStarFilePath(float limit, const core::ChartState& state);
// CONSTEL.DAT in the state's constellation folder.
QString ConstelFilePath(const core::ChartState& state);

// Opens the star file of the drawing's limit as the drawing's open star file
// (closing one left open); a file that cannot be opened is noted as missing.
void OpenChartStarFile(DrawingContext& drawing);
// Closes the drawing's star file.
void CloseChartStarFile(DrawingContext& drawing);

// The zone cells of a sky window: RA column starts and Dec row starts in
// degrees, each column once even when the window spans more than the circle.
struct ZoneCells {
  std::vector<float> Columns;
  std::vector<float> Rows;
};
ZoneCells WindowCells(const SkyWindow& window);

// Reads the zones of the cells from the file's zone index (read first), in
// blocks, brightest first, and hands each star brighter than the limit to
// visit with its magnitude (taken as `faintest` when the limit is the
// faintest magnitude of the chart). Stars of magnitude 0 or brighter are left
// to the bright-star block. False when a read failed (the pass stops there).
bool VisitZoneStars(StarFile& file, const ZoneCells& cells, float limit, float faintest,
                    const std::function<void(const ZoneStar&, float magnitude)>& visit);

// The star pass. Sets the drawing's FaintestStarMagnitude.
void DrawStars(DrawingContext& drawing);

// The symbol of a magnitude: the excess over the limit (with the star-size
// offset), the size and the radius in chart degrees.
struct StarSymbol {
  float Excess = 0;
  float Size = 0;
  float Radius = 0;
};
StarSymbol SymbolSize(const WorkingValues& values, float magnitude);

// Printed star discs, as printed star atlases draw them: black discs from
// 0.3 mm across for the faintest plotted star, growing steadily with
// brightness (as the power 1.5 of the magnitudes above the limit, so that the
// many faint stars stay small) up to at most 4 mm. The star size factor sets the largest disc:
// the print boxes' default (60) and above give 4 mm, 0 a quarter of that
// range. Stars brighter than magnitude 0 all get the largest disc; a range of
// fewer than 6 magnitudes is spread as if it held 6.
inline constexpr float kFaintestDiscMillimetres = 0.3f;
inline constexpr float kLargestDiscMillimetres = 4.0f;
inline constexpr float kDefaultPrintStarScale = 60;
float PrintedDiscDiameter(float limit, float magnitude, float starScale);
// While a printed chart is drawn, its chart degrees per millimetre of paper
// and its star size factor; SymbolSize then gives printed discs. A scale of 0
// degrees (the default) keeps the screen's sizes.
struct PrintedDiscScale {
  float DegreesPerMillimetre = 0;
  float StarScale = 0;
};
void SetPrintedDiscScale(const PrintedDiscScale& scale);

// Draws one star at its projected point (nothing outside the frame): a dot
// for an excess of 1 or less, else a circle in the star outline colour with
// the surface's fill; then its magnitude label when "Mag" is ticked (always on
// the viewer's small chart).
void DrawStarDisc(DrawingContext& drawing, float x, float y, float magnitude, const StarSymbol& symbol);

// The fill colour of a star of colour index bv; `reddest` for 2.5 and more.
platform::Colour ColourIndexColour(float bv, platform::Colour reddest);

}  // namespace chart
