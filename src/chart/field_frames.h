// The instrument's fields about the chart centre: the eyepiece circles and
// camera frames of the chart state's field-frame text with a centre cross,
// the reference circle of printed and exported charts, and the centre marker
// over a background picture; and the camera frame of the map window's movable
// field overlay.
//
// The field-frame text is a circle list, "@", then a frame list. The circle
// list holds diameters separated by ";"; the frame list a width followed by
// heights, separated by "X" (either case), each height one rectangle. A mark
// gives a number's unit: '' or " arcseconds, ' arcminutes, º degrees (circles
// only); no mark means degrees, and a mark carries over to the unmarked
// numbers after it. A text without "@" is a frame list only.
#pragma once

#include "chart/drawing_context.h"

#include <QLineF>
#include <QPointF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace chart {

// The four corners of one camera frame, joined in this order and back.
using FrameCorners = std::array<QPointF, 4>;

// What a field-frame text describes: circle radii (degrees) in order, and
// the frames about the centre turned by the angle.
struct FieldFrameLayout {
  std::vector<float> CircleRadii;
  std::vector<FrameCorners> Frames;
};

// Reads and blanks the unit marks of one text, updating the running unit
// (1 degrees, 60 arcminutes, 3600 arcseconds); the degree sign counts only
// when degreeSign is true.
void ReadUnitMarks(QString& text, float& unit, bool degreeSign);

// The circles of the text's circle list (empty when the text has no "@").
std::vector<float> FieldCircleRadii(const QString& spec);

// The frames of a frame list (marks already read into unit) about (cx, cy),
// turned by angle degrees.
std::vector<FrameCorners> FrameRectangles(QString frameList, float unit, float cx, float cy, float angle);

// The circles and frames of a field-frame text about the chart centre.
FieldFrameLayout ParseFieldFrameSpec(const QString& spec, float frameAngle);

// The colour entry of the first field circle and of the centre cross.
inline constexpr int kFirstCircleColour = 20;

// The layer: by mode and the toolbox's settings, the background picture's
// centre marker, the reference circle, or the eyepiece circles, centre cross
// and camera frames; the latter put the star limit back to automatic.
void DrawFieldOverlay(DrawingContext& drawing);

// The map window's movable camera frame: the four dotted lines of the last
// frame of framesText (the toolbox's frame box, "20.1'x15.1'") about
// (ClickX, ClickY), turned by angle. Hidden is true when the text is empty
// (the lines are hidden); Lines is empty when the list gives no frame (the
// lines keep their places and show).
struct FieldFrameLines {
  bool Hidden = false;
  std::optional<std::array<QLineF, 4>> Lines;
};
FieldFrameLines DrawFieldFrame(const QString& framesText, float angle);

}  // namespace chart
