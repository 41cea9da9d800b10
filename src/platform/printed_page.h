// How a printed page maps the drawing surface's units to paper, and the style
// a print gives the surface it draws a page on.
//
// A screen pixel of sizes is 1/96 inch on paper. Pens are the exception:
// printed star atlases draw hairline grids and thin figures, so a pen of n
// screen pixels prints at PaperPenMillimetres(n).
//
// The page style (a clip to the chart's frame, a floor under text sizes,
// black and white, plain ink) belongs to the surface it was set on until it is set
// again or the surface is destroyed: every primitive drawn meanwhile takes
// it, whoever draws it (the chart, the marks a print adds on it, the page
// frame), and text is measured as it is drawn.
#pragma once

#include <QRectF>

namespace platform {

class DrawingSurface;

inline constexpr double kScreenPixelsPerMillimetre = 96.0 / 25.4;
// The smallest text on a printed chart, points: labels in the chart, and the
// frame's labels and captions in the margins.
inline constexpr double kMinimumPrintedTextPoints = 6;
inline constexpr double kMinimumFrameTextPoints = 8;

// The printed width of a pen of `drawWidth` screen pixels: one pixel is a
// hairline of 0.13 mm (grids and symbol outlines), two 0.25 mm (constellation
// figures and boundaries), and every pixel more adds 0.115 mm up to at most
// 0.5 mm. A point of that width is a dot of that diameter.
double PaperPenMillimetres(int drawWidth);

struct PageStyle {
  // Nothing is painted outside this rectangle in device pixels; empty: no
  // clip.
  QRectF Clip;
  // Font sizes below this many points are drawn and measured at it (0: no
  // floor).
  double MinimumFontSize = 0;
  // Every colour but white is drawn black, and a clearing is white.
  bool Monochrome = false;
  // Every draw mode paints as the copy pen. Paper has no raster operations,
  // and a picture drawn as a page (a print preview) keeps that rule: merged
  // (OR) on white, a colour would leave nothing.
  bool PlainInk = false;
  bool operator==(const PageStyle&) const = default;
};

// The style of a surface: the plain style (no clip, no floor, colours) when
// none was set.
PageStyle PageStyleOf(const DrawingSurface& surface);
void SetPageStyle(const DrawingSurface& surface, const PageStyle& style);
// The clip of a surface's style from two corners in its current user
// coordinates (kept in device pixels, so that a later change of scale keeps
// it), and the clip taken off.
void SetPageClip(const DrawingSurface& surface, double x1, double y1, double x2, double y2);
void ClearPageClip(const DrawingSurface& surface);
// Called when a surface is destroyed.
void ForgetPageStyle(const DrawingSurface& surface);

// What the style does to a font size and to a colour.
double StyledFontSize(const PageStyle& style, double size);
int StyledColour(const PageStyle& style, int colour);

}  // namespace platform
