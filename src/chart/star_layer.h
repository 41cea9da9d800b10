// The stars of a chart drawing: the choice and opening of the star file, the
// star pass (the bright-star block, the zones of the open file, then, for
// coloured faint charts, the zones of CONSTEL.DAT once more), and the size
// rule and star disc that other layers share for magnitude-scaled symbols.
#pragma once

#include "chart/drawing_context.h"

#include <QString>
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

// The zone cells of the sky window, each once: RA column starts (degrees
// 0..360, both parts of a window that crosses 0 h) and Dec row starts
// (degrees, from Dec low up to Dec high - 3.75, none above 90, -90 at least).
struct ZoneCells {
  std::vector<float> Columns;
  std::vector<float> Rows;
};
ZoneCells WindowCells(const SkyWindow& window);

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

// Draws one star at its projected point (nothing outside the frame): a dot
// for an excess of 1 or less, else a circle in the star outline colour with
// the surface's fill; then its magnitude label when "Mag" is ticked (always on
// the viewer's small chart).
void DrawStarDisc(DrawingContext& drawing, float x, float y, float magnitude, const StarSymbol& symbol);

// The fill colour of a star of colour index bv; `reddest` for 2.5 and more.
platform::Colour ColourIndexColour(float bv, platform::Colour reddest);

}  // namespace chart
