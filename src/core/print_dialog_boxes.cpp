/*
 * Holds the shared print dialog boxes and restores their initial values.
 */
#include "core/print_dialog_boxes.h"

namespace core {

PrintDialogBoxes PrintChartBoxes;

void ResetPrintChartBoxes() { PrintChartBoxes = PrintDialogBoxes(); }

}  // namespace core
