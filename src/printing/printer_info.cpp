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
  // Every chart, draft and atlas page turns the page to landscape before it
  // prints, so the description shows the printer as they will use it: in
  // landscape, or in its own orientation when it refuses landscape.
  platform::printer().SetOrientation(platform::PageOrientation::Landscape);
  core::ToolboxControls().SetText(kPrinterInfoLabel,
                                  PrinterInfoText(platform::printer().Describe()));
}

}  // namespace printing
