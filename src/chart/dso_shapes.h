// The geometry of deep-sky shapes: a true-size circle or turned ellipse filled
// in a dimmed colour and outlined as a polygon whose vertex count follows the
// apparent size, and the filled square of nebulae.
#pragma once

#include "chart/drawing_context.h"

#include <QString>

namespace chart {

// Style asking for a dotted outline (hexadecimal 1111); -1 asks for a solid one.
inline constexpr int32_t kDottedOutline = 4369;

// The fill colour of a shape: on every screen chart and chart copy each
// channel divided by 4 (the remainder dropped); in the print mode and for the
// profile over the viewer's picture the colour itself. Of the print mode only
// a drawing outside a print run is filled: prints, their previews and atlas
// pages never are.
platform::Colour ShapeFillColour(const DrawingContext& drawing, platform::Colour colour);

// Fills (on screen, for shapes no larger than the field, when shapes are
// filled) and outlines the shape of semi-axes a and b around (x, y). The angle
// text is the drawing angle in degrees ("" for the surface's own ellipse, a
// blank for a polygon at angle 0); field is the chart's vertical field.
void DrawObjectFilled(DrawingContext& drawing, float x, float y, float a, float b, const QString& angleText,
                      float field, platform::Colour colour, int32_t style);
// The outline alone.
void DrawObjectOutline(DrawingContext& drawing, float x, float y, float a, float b, const QString& angleText,
                       float field, platform::Colour colour, int32_t style);
// A filled square of half side h (on screen, when shapes are filled).
void FillObjectBox(DrawingContext& drawing, float x, float y, float h, platform::Colour colour);

}  // namespace chart
