// What the overlays of positions from outside the catalogues share: their
// working colours, the monochrome print step, and the outline file of one
// deep-sky object (a polyline of sky positions stored as raw records).
#pragma once

#include "chart/drawing_context.h"

#include <QString>

namespace chart {

// The working colours of an overlay layer: the symbol colour (labels), the
// line colour and the outline colour (crosses and symbol outlines), plus the
// fill colour and the layer's fill style.
struct OverlayColours {
  platform::Colour Symbol = 0;
  platform::Colour Line = 0;
  platform::Colour Outline = 0;
  platform::Colour Fill = 0;
  int FillStyle = platform::kFillTransparent;
};

// In a print (mode 2) with the print dialog's "Force black and white (paper)"
// ticked: symbol, line and outline colours become black, the fill white and
// transparent, and the surface draws solid lines with the copy pen. Otherwise
// nothing changes.
void ForceBlackAndWhite(DrawingContext& drawing, OverlayColours& colours);

// Draws an object's outline file: records of a little-endian float RA (hours)
// and Dec (degrees); a record with a negative RA starts a new polyline. Each
// polyline starts with a dot and goes on in lines, all in the given colour.
// A missing or short file draws what it holds and nothing more. The path is
// cleared when done.
void DrawOutlineFile(DrawingContext& drawing, QString& path, platform::Colour colour);

}  // namespace chart
