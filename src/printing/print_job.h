// The print dialog's job: the chart that the map window shows, at the field
// typed in the dialog, printed as one landscape page with its frame, and the
// chart state and the screen colours put back exactly as they were. Also the
// two callers of the page frame: the print dialog's frame and the atlas
// page's frame.
#pragma once

#include "chart/drawing_context.h"
#include "core/colour_tables.h"
#include "platform/drawing_surface.h"

#include <QString>

namespace printing {

// The dialog's caption, the title of its messages.
inline constexpr char kPrintChartTitle[] = "Print chart";
// The refusals of the two boxes whose value must be above 0.
inline constexpr char kFieldRefusedText[] = "Vertical zoom must be above 0";
inline constexpr char kDecStepRefusedText[] = "Grid DEC must be above 0";
// A device that failed to take or finish the page.
inline constexpr char kPrintFailedText[] = "The chart could not be printed";
// The font name the printed chart is labelled in.
inline constexpr char kPrintChartFontName[] = "Arial Narrow";

// The plain numeric conversion of the dialog's boxes: the number the text
// begins with (blanks skipped, a point as the only decimal separator, an
// exponent allowed); a text that does not begin with a number, and a number
// beyond single precision, read as 0. "2,5" reads 2.
float ReadBoxNumber(const QString& text);

// The black-and-white edit of the screen colours while a job prints with
// "Force black and white (paper)": entry 4 the button text colour, 5 the
// button face colour, 11, 12, 17 to 20, 23 to 36, 44 and 45 black, 13 to 16
// and 21 white; the other entries keep their values.
void ApplyBlackAndWhiteEdit(core::ColourTable& table);

// The boxes of the dialog that the job reads, as typed.
struct PrintChartInput {
  QString StarLimitText;  // Text1(0) "Stars up to magnitude"
  QString StarSizeText;   // Text1(2) "Star size factor"
  QString FieldText;      // Text1(4) "Vertical zoom"
  QString DecStepText;    // Text1(13) "Grid DEC (º)"
  QString Caption;        // Text2 "Map caption"
  bool BlackAndWhite = false;  // Check2
};

// How a job ended.
enum class PrintOutcome {
  Refused,   // a box was refused; nothing changed
  NoTarget,  // no printer and no PDF file; nothing changed
  Printed,   // the page went out
  Failed,    // the device failed; reported, the state put back
};

// The job of "Print chart". A vertical zoom or a declination step that reads
// 0 or less is refused with its message under "Print chart" before anything
// is drawn; no print target (no printer and no PDF file chosen) is reported
// by the target. Otherwise the chart and its frame are printed on one page,
// CurrentChartState and ScreenColours are put back, and a device failure is
// reported afterwards.
PrintOutcome RunPrintChartJob(const PrintChartInput& input);

// The frame of a chart printed from the print dialog (the page holds the
// chart that the renderer just drew, with the values `drawn` of that drawing,
// whose orientation the edge labels follow): the pen of width 2 and the top
// line of PrintDialogTopLine(caption). Also clears the viewer's work picture,
// sets it to its resting size and makes the viewer's picture box visible.
void PrintChartFrame(platform::DrawingSurface& page, const QString& caption, float bottomDec,
                     const chart::WorkingValues& drawn);

// What the atlas window gives the frame of its pages.
struct AtlasFrameSettings {
  bool BoldFrame = false;         // "Bold frame": pen width 6, else 2
  QString CreditLine;             // the one-line credit text at the top
  platform::Colour LabelColour = 0;  // the colour of "Neighbouring charts"
};

// The frame of an atlas page: as PrintChartFrame, with the atlas's pen, its
// credit line and, when not empty, the page label in the lower right corner.
void PrintAtlasFrame(platform::DrawingSurface& page, const QString& pageLabel, float bottomDec,
                     const AtlasFrameSettings& settings, const chart::WorkingValues& drawn);

}  // namespace printing
