// The frame of a printed chart page, laid over the chart that the renderer
// drew in its printer mode: white margin strips, the frame rectangle, one line
// of text in the top margin, declination labels along the left frame line and
// right-ascension labels under the bottom frame line. The print dialog and the
// atlas pages draw it with one procedure; what differs between them (the
// frame's pen, the top line, the page label in the corner) is its style.
//
// The frame works in the user scale that the renderer leaves on the page
// (chart-plane degrees, centre (180, 0), y upward). Each edge is sampled 2000
// times through the inverse chart projection; a label goes to the sample
// nearest its value, never to a solved position. Only draws: it neither
// starts nor ends a page.
#pragma once

#include "chart/drawing_context.h"
#include "core/chart_state.h"
#include "platform/drawing_surface.h"

#include <QString>

#include <functional>

namespace printing {

// The font of the frame's texts and its size.
inline constexpr char kFrameFontName[] = "Arial Narrow";
inline constexpr double kFrameFontSize = 4.5;
// The samples along each edge.
inline constexpr int kEdgeSamples = 2000;
// The beginning of the print dialog's top line.
inline constexpr char kGeneratedWithText[] = "Sky chart generated with Orvantix ";
// The page label's face (an outline display face; the nearest installed one
// stands in) and size.
inline constexpr char kPageLabelFontName[] = "Swis721 BdOul BT";
inline constexpr double kPageLabelFontSize = 30;

// Where the frame's lines lie, in the page's user scale: the frame unit
// m = 2.5 % of the scale's width, and the frame lines inside the scale area.
struct FrameGeometry {
  double Left = 0, Top = 0, Width = 0, Height = 0;  // the user scale (Height < 0)
  double Unit = 0;                                  // m
  double FrameLeft = 0, FrameRight = 0, FrameTop = 0, FrameBottom = 0;
};
FrameGeometry FrameGeometryOf(const platform::DrawingSurface& page);

// What the two callers draw differently.
struct FrameStyle {
  int FramePenWidth = 2;
  QString TopLine;
  // Printed large in the lower right corner when not empty (atlas pages).
  QString PageLabel;
  platform::Colour PageLabelColour = 0;
  // The chart font's size, which the page's font is given back at the end.
  double ChartFontSize = 4;
};

// The sky position of a chart-plane point: right ascension in hours,
// declination in degrees.
using InverseProjection = std::function<void(float x, float y, float& ra, float& dec)>;

// The chart's values the labels depend on.
struct FrameSky {
  float DecStep = 1;       // the declination grid step, degrees (above 0)
  float CentreDec = 0;     // the right-ascension step is taken at this declination
  float BottomDec = 0;     // the declination of the chart's bottom edge
  InverseProjection Inverse;
};

// The sky values of CurrentChartState as the renderer left it, with the
// inverse of the projection as `drawn` (the values of the drawing of the
// page's chart) applied it: its mirrors and its rotation, which is none on a
// printed chart whatever the main map's rotation, so that the labels name the
// sky the chart shows at the frame.
FrameSky FrameSkyOfChart(const chart::WorkingValues& drawn, float bottomDec);

// Draws the frame on a page that holds a printed chart. A declination step of
// 0 or less is not drawn with (the callers refuse it first): nothing is drawn.
void DrawPageFrame(platform::DrawingSurface& page, const FrameStyle& style, const FrameSky& sky);

// The print dialog's top line: the generated-with text and the program's
// version, then " - " and the caption when it is not empty.
QString PrintDialogTopLine(const QString& caption);

// The right-ascension label step of the frame, hours: the declination step
// turned into minutes of time at the centre's declination, raised to 1, 5, 10,
// 20 or 60 minutes.
float FrameRaStepHours(float decStep, float centreDec);

}  // namespace printing
