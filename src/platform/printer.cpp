#include "platform/printer.h"

#include "platform/prompts.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

Printer::~Printer() = default;

QtPrinter::QtPrinter(PrinterChoice choice) : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  installed_ = choice == PrinterChoice::SystemDefault && !QPrinterInfo::availablePrinters().isEmpty();
  if (!installed_) {
    // No printer: a PDF file on an A4 page.
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setPageSize(QPageSize(QPageSize::A4));
  }
}

QtPrinter::~QtPrinter() = default;

bool QtPrinter::Installed() const { return installed_; }

bool QtPrinter::SetOrientation(PageOrientation orientation) {
  const QPageLayout::Orientation wanted =
      orientation == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
  return printer_->setPageOrientation(wanted) && printer_->pageLayout().orientation() == wanted;
}

std::optional<PageOrientation> QtPrinter::Orientation() const {
  return printer_->pageLayout().orientation() == QPageLayout::Landscape ? PageOrientation::Landscape
                                                                         : PageOrientation::Portrait;
}

std::optional<QSizeF> QtPrinter::PaperSize() const {
  const QRectF paper = printer_->paperRect(QPrinter::DevicePixel);
  if (paper.width() <= 0 || paper.height() <= 0) return std::nullopt;
  return paper.size();
}

std::optional<double> QtPrinter::TwipsPerPixelX() const {
  const int dpi = printer_->resolution();
  if (dpi <= 0) return std::nullopt;
  return 1440.0 / dpi;
}

bool QtPrinter::Setup() { return prompts().SetupPrinter(*printer_); }

bool QtPrinter::EndDoc() {
  // Nothing is printed until a page has been drawn: ending a document that
  // holds none sends nothing to the printer.
  return printer_->printerState() != QPrinter::Error;
}

PrinterDescription QtPrinter::Describe() const {
  PrinterDescription d;
  const QPageLayout layout = printer_->pageLayout();
  if (installed_) {
    d.DeviceName = printer_->printerName();
    // A printer's port is where it is reached: the file it prints into, else
    // the location the print system gives it.
    d.Port = printer_->outputFileName();
    if (d.Port.isEmpty()) d.Port = QPrinterInfo::printerInfo(d.DeviceName).location();
  } else {
    d.DeviceName = QStringLiteral("PDF file");
    d.Port = printer_->outputFileName().isEmpty() ? QStringLiteral("FILE:") : printer_->outputFileName();
  }
  d.Copies = printer_->copyCount();
  d.PaperA4 = layout.pageSize().id() == QPageSize::A4;
  d.Orientation = layout.orientation() == QPageLayout::Landscape ? PageOrientation::Landscape : PageOrientation::Portrait;
  d.AutomaticFeed = printer_->paperSource() == QPrinter::Auto;
  d.Resolution = printer_->resolution();
  d.Duplex = printer_->duplex() != QPrinter::DuplexNone;
  return d;
}

PrinterDescription FakePrinter::Describe() const {
  PrinterDescription d = Properties;
  if (CurrentOrientation) d.Orientation = *CurrentOrientation;
  return d;
}

bool FakePrinter::SetOrientation(PageOrientation orientation) {
  if (RefuseOrientation) return false;
  CurrentOrientation = orientation;
  return true;
}

std::optional<QSizeF> FakePrinter::PaperSize() const {
  if (!PortraitPaper) return std::nullopt;
  if (CurrentOrientation == PageOrientation::Landscape) return PortraitPaper->transposed();
  return PortraitPaper;
}

bool FakePrinter::Setup() {
  ++SetupCount;
  if (AcceptSetup && SetupOrientation) CurrentOrientation = SetupOrientation;
  return AcceptSetup;
}

bool FakePrinter::EndDoc() {
  ++EndDocCount;
  return true;
}

namespace {

// Made on first use and kept to the end of the process: a printer device is
// not destroyed after the application object is gone.
Printer& DefaultPrinter() {
  static QtPrinter* const qtPrinter = new QtPrinter;
  return *qtPrinter;
}

ProgramService<Printer> g_printer(&DefaultPrinter);

}  // namespace

Printer& printer() { return g_printer.Current(); }
void SetPrinter(Printer* replacement) { g_printer.Install(replacement); }
Printer* InstalledPrinter() { return g_printer.Installed(); }

}  // namespace platform
