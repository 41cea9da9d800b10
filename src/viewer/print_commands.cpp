#include "viewer/print_commands.h"

#include "chart/chart_drawing.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/toolbox_controls.h"
#include "mapwin/main_chart.h"
#include "platform/painter_surface.h"
#include "platform/screen_fit.h"
#include "platform/printer.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "toolbox/toolbox_access.h"
#include "toolbox/toolbar_commands.h"
#include "viewer/chart_copies.h"
#include "viewer/photo.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace viewer {

namespace {

using core::CallHook;

// The printer steps, as the problem message names them.
const QString kOrientationStep = QStringLiteral("set the page to landscape");
const QString kResolutionStep = QStringLiteral("report its resolution");
const QString kPaperStep = QStringLiteral("report its paper size");
const QString kFontStep = QStringLiteral("report its font");
const QString kEndDocStep = QStringLiteral("end its document");

// The printer steps of one command that failed, reported together once the
// command has put everything back.
class PrinterSteps {
 public:
  void Failed(const QString& step) {
    if (!failed_.contains(step)) failed_ << step;
  }
  void Report() const {
    if (failed_.isEmpty()) return;
    platform::prompts().Message(PrinterProblemText(failed_), QString::fromLatin1(kPrinterProblemTitle),
                                platform::Buttons::Ok, platform::Icon::Warning);
  }

 private:
  QStringList failed_;
};

int SliderValue(const QString& slider, int absent) {
  const core::ToolboxControlStore& c = core::ToolboxControls();
  return c.HasValue(slider) ? c.Value(slider) : absent;
}

// The preview's window holds the picture whole with its caption bar on the
// screen: the picture is made for the room the screen leaves it.
QSize ScreenSize() { return platform::RoomOnScreen(); }

// The chart is drawn inside a print run while the object lives; however the
// drawing ends, the print flag then goes back to what it was (a print run
// already open stays open) before anything else is drawn or shown.
class ScopedPrintRun {
 public:
  ScopedPrintRun() : found_(core::CurrentChartState.PrintSession) { core::CurrentChartState.PrintSession = -1; }
  ~ScopedPrintRun() { core::CurrentChartState.PrintSession = found_; }
  ScopedPrintRun(const ScopedPrintRun&) = delete;
  ScopedPrintRun& operator=(const ScopedPrintRun&) = delete;

 private:
  int16_t found_;
};

// The preview of "Draft": its limit, detail and star size from the print
// sliders and the printer's resolution, its font from the printer's, the
// picture shaped like the paper, the chart drawn into it as it prints, and
// the picture shown until the user closes the preview.
void DrawPreview(PrinterSteps& steps) {
  core::ChartState& s = core::CurrentChartState;
  platform::Printer& printer = platform::printer();
  s.ExtraMagnitude = ExtraMagnitudeFromSlider(SliderValue(core::kPrintMagnitudeSlider, kNoMagnitudeOffset));
  s.DsoLevel = static_cast<float>(SliderValue(core::kPrintDetailSlider, 0));
  s.StarSizeOffset = 0.5f;
  s.LineWidth = 1;
  if (const std::optional<double> twips = printer.TwipsPerPixelX()) {
    s.StarScale = static_cast<float>(SliderValue(core::kPrintStarSizeSlider, 0) * *twips /
                                         platform::kTwipsPerPixel +
                                     10);
  } else {
    steps.Failed(kResolutionStep);
  }
  const std::optional<QSizeF> paper = printer.PaperSize();
  if (!paper) steps.Failed(kPaperStep);
  const QSize size = PreviewPictureSize(ScreenSize(), paper.value_or(QSizeF()));
  if (const std::optional<platform::SurfaceFont> font = printer.Font()) {
    s.ChartFontName = font->Name;
    s.ChartFontSize = core::RoundToInt16(font->Size);
    s.ChartFontBold = font->Bold ? -1 : 0;
    s.ChartFontItalic = font->Italic ? -1 : 0;
  } else {
    steps.Failed(kFontStep);
  }
  // The preview's picture: cleared to paper white, then the chart drawn as
  // the print draws it, so that it shows what the paper will (no shapes
  // filled, the observing list's marks hollow and dotted). Inside a print run
  // the renderer leaves the end of the document to its caller: the picture
  // is ended here and shows whole.
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    platform::PainterSurface surface(picture);
    surface.SetBackColor(core::kWhite);
    const chart::ChartOwner owner{chart::kPrintChartOwner, chart::ChartTarget::PictureBox};
    {
      const ScopedPrintRun run;
      chart::DrawChart(chart::kPrintMode, core::PrintColours, surface, owner, mapwin::MainMapRenderOptions());
    }
    surface.EndDoc();
  }
  CallHook(core::Hooks().Printing.ShowPrintPreview, picture);
}

// "Draft" (draft true) and "Print".
void DraftOrPrint(bool draft) {
  PrinterSteps steps;
  platform::Printer& printer = platform::printer();
  if (!printer.SetOrientation(platform::PageOrientation::Landscape)) steps.Failed(kOrientationStep);
  const core::ChartState saved = core::CurrentChartState;
  toolbox::HideToolbox();
  Photo& photo = Photo::Instance();
  SetCopyFont(platform::FontChoice{platform::SurfaceFont{QString::fromLatin1(kPrintWorkFontName), kPrintWorkFontSize}});
  toolbox::ShowPrintFrame();
  toolbox::HideToolbox();
  QCoreApplication::processEvents();
  core::FillPrintColours(core::ToolboxControls().Value(core::kMonochromeOption) != 0);
  if (draft) {
    DrawPreview(steps);
  } else {
    CallHook(core::Hooks().Printing.ShowPrintDialog);
  }
  // The common end: the work picture emptied, the chart state put back, the
  // toolbox shown and the map redrawn.
  photo.Picture2->Surface().Cls();
  core::CurrentChartState = saved;
  photo.Picture2->SetPictureSize(WorkPictureRestSize());
  CallHook(core::Hooks().ToolboxWindow.ShowToolbox);
  core::CurrentChartState = saved;
  toolbox::RedrawView();
  photo.Picture1->setVisible(true);
  steps.Report();
}

// "Printer": the printer set-up dialog.
void SetUpPrinter() {
  PrinterSteps steps;
  platform::Printer& printer = platform::printer();
  if (!printer.SetOrientation(platform::PageOrientation::Landscape)) steps.Failed(kOrientationStep);
  if (!printer.Setup()) {
    CallHook(core::Hooks().ToolboxWindow.ShowToolbox);
  } else {
    CallHook(core::Hooks().Printing.ShowPrinterInfo);
    if (!printer.EndDoc()) steps.Failed(kEndDocStep);
  }
  steps.Report();
}

}  // namespace

QString PrinterProblemText(const QStringList& failedSteps) {
  return QStringLiteral("The printer could not %1.").arg(failedSteps.join(QStringLiteral(", nor ")));
}

int16_t ExtraMagnitudeFromSlider(int value) { return core::RoundToInt16((value - kNoMagnitudeOffset) / 30.0); }

QSize PreviewPictureSize(const QSize& screen, const QSizeF& paper) {
  const double shortSide = std::min(paper.width(), paper.height());
  const double longSide = std::max(paper.width(), paper.height());
  if (!(shortSide > 0)) return screen;
  const double r = shortSide / longSide;
  const double wide = screen.width() * r;   // the height of a picture as wide as the screen
  const double high = screen.height() / r;  // the width of a picture as high as the screen
  if (wide > screen.height()) return QSize(static_cast<int>(std::lround(high)), screen.height());
  return QSize(screen.width(), static_cast<int>(std::lround(wide)));
}

void PrintCommand(core::ToolboxCommandId command) {
  switch (command) {
    case core::ToolboxCommandId::Draft: DraftOrPrint(true); break;
    case core::ToolboxCommandId::Print: DraftOrPrint(false); break;
    case core::ToolboxCommandId::PrinterSetup: SetUpPrinter(); break;
    default: break;
  }
}

void RegisterPrintAndCopyHooks() {
  core::AppHooks& h = core::Hooks();
  h.Viewer.PrintCommand = [](core::ToolboxCommandId command) { PrintCommand(command); };
  h.Viewer.ChartCopyCommand = [](core::ToolbarButton button) { ChartCopyCommand(button); };
}

}  // namespace viewer
