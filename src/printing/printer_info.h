// The print frame's description of the active printer: eight lines on its
// name, port, copies, paper, orientation, paper feed, resolution and duplex
// mode, shown in the toolbox's label Label2(16) when the frame is shown and
// after the printer set-up. With no printer installed the lines describe the
// PDF file that prints go to.
#pragma once

#include "core/control_names.h"
#include "platform/printer.h"

#include <QString>
#include <QStringList>

namespace printing {

// The label that shows the description.
using core::kPrinterInfoLabel;

// The eight lines, in their order, without line ends.
QStringList PrinterInfoLines(const platform::PrinterDescription& printer);
// The label's caption: each line ended by a carriage return and a line feed.
QString PrinterInfoText(const platform::PrinterDescription& printer);

// Writes the description of the program's printer into the label.
void ShowPrinterInfo();

}  // namespace printing
