#include "printing/printer_info.h"

#include "core/toolbox_controls.h"

namespace printing {

QStringList PrinterInfoLines(const platform::PrinterDescription& printer) {
  return {
      QStringLiteral("Printer: ") + printer.DeviceName,
      QStringLiteral("Port: ") + printer.Port,
      QStringLiteral("Copies: %1").arg(printer.Copies),
      printer.PaperA4 ? QStringLiteral("Size: A4 ") : QStringLiteral("Size: warning - not A4 "),
      printer.Orientation == platform::PageOrientation::Portrait ? QStringLiteral("Orientation: Portrait")
                                                                 : QStringLiteral("Orientation: Landscape"),
      printer.AutomaticFeed ? QStringLiteral("Feed: Automatic") : QStringLiteral("Feed: Manual"),
      QStringLiteral("Resolution: %1").arg(printer.Resolution),
      printer.Duplex ? QStringLiteral("Page: double faced") : QStringLiteral("Page: single faced"),
  };
}

QString PrinterInfoText(const platform::PrinterDescription& printer) {
  QString text;
  for (const QString& line : PrinterInfoLines(printer)) text += line + QStringLiteral("\r\n");
  return text;
}

void ShowPrinterInfo() {
  // The printer as it is set up now: the commands that print turn the page
  // to landscape themselves, and the description changes nothing.
  core::ToolboxControls().SetText(kPrinterInfoLabel, PrinterInfoText(platform::printer().Describe()));
}

}  // namespace printing
