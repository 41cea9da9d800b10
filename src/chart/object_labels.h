// The text written beside objects on a chart: the short designation of a
// catalogue object, the further label lines of the toolbox's label boxes,
// Bayer letters of stars, and the placing and writing of one label.
#pragma once

#include "catalog/catalogue_files.h"
#include "catalog/object_designations.h"
#include "chart/drawing_context.h"

#include <QString>

namespace chart {

// The short designations of catalogue objects (catalog/object_designations.h).
using catalog::MakeChartLabel;
using catalog::MakeListLabel;

// When text begins with a Greek letter name ("ALP", "MU1"...), returns its
// position (1, 5, 9 ...) in the upper-cased Greek table and sets letter to its
// key in the "Symbol" font and rest to the text after the name; else 0.
int16_t GreekLetterKey(const QString& text, QString& letter, QString& rest);

// What one label call writes, and where. A caller sets every input it relies
// on; the offset distance is cleared by the call that uses it.
struct LabelInputs {
  QString NameText;
  QString Summary;
  QString Notes1;
  QString Notes2;
  QString TypeAndClass;
  QString MagnitudeLine;
  QString Dimensions;
  float X = 0;  // the object's point on the chart plane
  float Y = 0;
  platform::Colour Colour = 0;
  platform::Colour PrintColour = 0;
  QString FontName;
  float FontSize = 8;
  float SizeAdjustment = 0;
  float OffsetDistance = 0;   // chart units; not 0 selects the offset placement
  float DrawingAngle = 0;     // radians, used by the offset placement
  float PositionAngle = 999;  // degrees; above 0 selects the angle placement
  float SizeA = 0;
  float SizeB = 0;
  float Dx = 0;  // added to the label's corner
  float Dy = 0;
  QString SymbolKind;  // "St" a star, "Dbl" a double drawn as a pair
  QString ObjectType;
  QString Name1;
  QString Name2;
  QString MagnitudeText;
  bool HasOutline = false;  // the object's outline file was drawn
  // A comet's or asteroid's name: left out, the symbol staying, when it
  // would lie over a label already written on the chart.
  bool LeftOutWhenCrowded = false;
};

// Fills the name text and the further lines of a catalogue record as the
// label boxes ask. summary is the record's one-line summary (style 1, width
// 40), used when "Summary" is ticked.
void BuildObjectLabelText(const catalog::ObjectRecord& record, const LabelOptions& options,
                          const QString& summary, LabelInputs& label);

// Places and writes one label on the drawing's surface (nothing when it
// would start outside the frame, or when it is one to leave out where crowded
// and would lie over a label already written) and keeps its box in the
// drawing's label room.
void PlaceObjectLabel(DrawingContext& drawing, LabelInputs& label);

}  // namespace chart
