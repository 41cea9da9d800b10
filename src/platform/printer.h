// The program's printer: the device that printed charts go to, with the
// properties the print commands set and read (orientation, paper size,
// resolution, the current font) and the printer set-up dialog. With no
// printer installed, output goes to a PDF file on the PDF page's metrics
// (A4), so every property can still be read. Tests install a FakePrinter.
#pragma once

#include "platform/drawing_surface.h"
#include "platform/program_service.h"

#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class QPrinter;

namespace platform {

enum class PageOrientation { Portrait, Landscape };

// The printer's set-up as the print frame describes it.
struct PrinterDescription {
  QString DeviceName;
  QString Port;
  int Copies = 1;
  bool PaperA4 = true;
  PageOrientation Orientation = PageOrientation::Portrait;
  bool AutomaticFeed = true;  // the paper source is chosen by the printer
  int Resolution = 0;         // dots per inch
  bool Duplex = false;        // printing on both sides of the sheet
};

class Printer {
 public:
  virtual ~Printer();
  // Whether a printer is installed; false when output goes to a PDF file.
  virtual bool Installed() const = 0;
  // Sets the page orientation; false when the printer refuses it.
  virtual bool SetOrientation(PageOrientation orientation) = 0;
  // The orientation the printer reports; nullopt when it cannot be read.
  virtual std::optional<PageOrientation> Orientation() const = 0;
  // The paper's width and height in the printer's device pixels, as
  // oriented now; nullopt when they cannot be read.
  virtual std::optional<QSizeF> PaperSize() const = 0;
  // Twips (1/1440 inch) per device pixel, horizontally.
  virtual std::optional<double> TwipsPerPixelX() const = 0;
  // The font text is printed in; nullopt when it cannot be read.
  virtual std::optional<SurfaceFont> Font() const = 0;
  virtual void SetFont(const SurfaceFont& font) = 0;
  // The printer set-up dialog (through the program's prompts); false when
  // the user cancelled it.
  virtual bool Setup() = 0;
  // Ends the document being printed; false when the printer reports a
  // failure.
  virtual bool EndDoc() = 0;
  // The printer's set-up: its name, port, copies, paper, orientation, paper
  // feed, resolution and duplex mode.
  virtual PrinterDescription Describe() const = 0;
  // The Qt device behind the printer (nullptr for a fake).
  virtual QPrinter* Device() { return nullptr; }
};

// Which device a QtPrinter uses.
enum class PrinterChoice {
  SystemDefault,  // the system's default printer; a PDF file when none is installed
  PdfOnly,        // always a PDF file
};

class QtPrinter : public Printer {
 public:
  explicit QtPrinter(PrinterChoice choice = PrinterChoice::SystemDefault);
  ~QtPrinter() override;

  bool Installed() const override;
  bool SetOrientation(PageOrientation orientation) override;
  std::optional<PageOrientation> Orientation() const override;
  std::optional<QSizeF> PaperSize() const override;
  std::optional<double> TwipsPerPixelX() const override;
  std::optional<SurfaceFont> Font() const override { return font_; }
  void SetFont(const SurfaceFont& font) override { font_ = font; }
  bool Setup() override;
  bool EndDoc() override;
  // The installed printer's set-up (its port: the file it prints into, else
  // its location); with no printer installed, the PDF output's: "PDF file" on
  // the port "FILE:" (or the file chosen).
  PrinterDescription Describe() const override;
  QPrinter* Device() override { return printer_.get(); }

 private:
  std::unique_ptr<QPrinter> printer_;
  bool installed_ = false;
  SurfaceFont font_;
};

// A printer for tests: its properties are plain fields; a property left
// unreadable (nullopt) reads as a failure, and RefuseOrientation makes
// SetOrientation fail.
class FakePrinter : public Printer {
 public:
  bool Installed() const override { return IsInstalled; }
  bool SetOrientation(PageOrientation orientation) override;
  std::optional<PageOrientation> Orientation() const override { return CurrentOrientation; }
  std::optional<QSizeF> PaperSize() const override;
  std::optional<double> TwipsPerPixelX() const override { return TwipsPerPixel; }
  std::optional<SurfaceFont> Font() const override { return CurrentFont; }
  void SetFont(const SurfaceFont& font) override { CurrentFont = font; }
  bool Setup() override;
  bool EndDoc() override;
  // Properties, with the orientation the printer holds now.
  PrinterDescription Describe() const override;

  bool IsInstalled = true;
  bool RefuseOrientation = false;
  std::optional<PageOrientation> CurrentOrientation = PageOrientation::Portrait;
  // The paper in portrait, device pixels (A4 at 600 dpi by default); it is
  // reported turned while the orientation is landscape.
  std::optional<QSizeF> PortraitPaper = QSizeF(4960, 7016);
  std::optional<double> TwipsPerPixel = 2.4;
  std::optional<SurfaceFont> CurrentFont = SurfaceFont{};
  // The answer of the set-up dialog: true as confirmed, false as cancelled.
  bool AcceptSetup = true;
  // The orientation chosen in a confirmed set-up dialog (none: left as it
  // was).
  std::optional<PageOrientation> SetupOrientation;
  // What Describe() reports (its orientation follows CurrentOrientation).
  PrinterDescription Properties{QStringLiteral("Test printer"), QStringLiteral("LPT1:"), 1, true,
                                PageOrientation::Portrait, true, 600, false};
  int EndDocCount = 0;
  int SetupCount = 0;
};

// The program's printer: a QtPrinter on the system's default printer unless
// another was installed.
Printer& printer();
// Installs `replacement` (nullptr puts the default back).
void SetPrinter(Printer* replacement);
Printer* InstalledPrinter();
using ScopedPrinter = ScopedService<Printer, InstalledPrinter, SetPrinter>;

}  // namespace platform
