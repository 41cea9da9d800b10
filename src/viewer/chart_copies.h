// The toolbar's chart and picture copies and their fonts (ToolbarCommand 28
// to 32 and 41, registered as the ChartCopyCommand hook):
// - 28 and 29 copy what the viewer shows, in its colours or redrawn black on
//   white (29 marks the centre of a docked finder view with a circle of half
//   a degree);
// - 30 and 31 draw the whole main chart afresh as a bitmap of the export
//   size chosen in the print frame, black on white or in the screen colours,
//   put it on the clipboard and, when "Copy: Show clipboard" is ticked, show
//   it in the clipboard viewer;
// - 32 chooses the font of those chart bitmaps, 41 the label font of the main
//   chart.
// The colours, the chart state and the print slider a copy changes are put
// back before it ends; the main chart is then redrawn.
#pragma once

#include "core/commands.h"
#include "platform/prompts.h"

#include <QSize>
#include <QString>

namespace viewer {

// The font of the chart copies, kept by the viewer's work picture
// (Photo.Picture2) with its underline and strikeout; the print commands set
// it too.
platform::FontChoice CopyFont();
void SetCopyFont(const platform::FontChoice& font);
// The font dialog started from the copy font. On OK the copy font takes the
// chosen name and size (when chosen), bold, italic, underline and strikeout
// and the result is true; cancelling changes nothing and gives false.
bool PickCopyFont();

// The caption of the copy font's label: its name, " : ", its size in the
// classic number text (a leading blank), "b" when bold or "n", then "i" when
// italic ("Arial :  10b").
QString CopyFontCaption(const platform::SurfaceFont& font);

// The size the work picture is left at between copies: 400 by 400 twips.
QSize WorkPictureRestSize();

// The radius, chart-plane degrees, of the circle that the monochrome viewer
// copy draws round the centre of a docked finder view.
inline constexpr float kFinderCircleRadius = 0.5f;

// ToolbarCommand 28 to 32 and 41; other buttons do nothing.
void ChartCopyCommand(core::ToolbarButton button);

}  // namespace viewer
