// The toolbox's print, draft and printer commands (ToolboxCommand 12, 13 and
// 37, registered as the PrintCommand hook):
// - "Draft" draws the main chart as a printed chart (black on white unless a
//   colour mode is chosen), inside a print run as the print draws it, into a
//   picture shaped like the printer's paper and shows it in the preview
//   window until the user closes it;
// - "Print" fills the print colours and opens the print dialog;
// - "Printer" opens the printer set-up dialog.
// Draft and Print keep a copy of the chart state and put it back on every way
// out, then redraw the main chart. A printer step that fails (a refused
// orientation, a property that cannot be read) is skipped and reported once,
// after the chart state has been restored; with no printer installed the PDF
// page's metrics serve and nothing is reported.
//
// They live on the viewer's floor because they use the viewer window's work
// picture (Photo.Picture2), whose font they set.
#pragma once

#include "core/commands.h"

#include <QSize>
#include <QSizeF>
#include <QString>

#include <cstdint>

namespace viewer {

// The message of printer steps that failed, and its title.
inline constexpr char kPrinterProblemTitle[] = "Printer";
QString PrinterProblemText(const QStringList& failedSteps);

// The print font set on the work picture by Draft and Print.
inline constexpr char kPrintWorkFontName[] = "Arial Narrow";
inline constexpr double kPrintWorkFontSize = 4;

// The limiting-magnitude offset of prints and copies from the print slider
// HScroll6(0): (value - 150) / 30, halves to the even neighbour. A slider that
// does not exist reads as 150, no offset.
inline constexpr int kNoMagnitudeOffset = 150;
int16_t ExtraMagnitudeFromSlider(int value);

// The size of the preview picture on a screen for a paper of a size: the
// paper's short side over its long side (r), the picture as wide as the
// screen and r times as high, or, when that is higher than the screen, as
// high as the screen and 1 / r times as wide. A paper without a size leaves
// the picture at the screen's size.
QSize PreviewPictureSize(const QSize& screen, const QSizeF& paper);

// ToolboxCommand 12 (Draft), 13 (Print) and 37 (PrinterSetup); other commands
// do nothing.
void PrintCommand(core::ToolboxCommandId command);

// Registers PrintCommand and ChartCopyCommand (viewer/chart_copies.h) in the
// application hooks. Start-up calls it once.
void RegisterPrintAndCopyHooks();

}  // namespace viewer
