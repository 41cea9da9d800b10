#include "printing/print_job.h"

#include "chart/chart_drawing.h"
#include "core/chart_state.h"
#include "core/number_text.h"
#include "mapwin/main_chart.h"
#include "platform/picture_box.h"
#include "platform/prompts.h"
#include "printing/page_frame.h"
#include "printing/print_target.h"
#include "viewer/chart_copies.h"
#include "viewer/photo.h"

#include <QGuiApplication>

#include <cmath>
#include <limits>

namespace printing {

namespace {

// The star size offset and deep-sky display of a printed chart.
constexpr float kPrintStarSizeOffset = 0.5f;
constexpr int16_t kNormalDsoDisplay = 1;

void Refuse(const char* text) {
  platform::prompts().Message(QString::fromLatin1(text), QString::fromLatin1(kPrintChartTitle), platform::Buttons::Ok,
                              platform::Icon::Warning);
}

// The chart font of printed charts: the viewer's work picture's font.
platform::SurfaceFont WorkPictureFont() { return viewer::Photo::Instance().Picture2->Surface().Font(); }

// The job's chart part: landscape pages, the print values and the chart
// drawn by the renderer in its printer mode with the dialog as its owner.
// Returns the values of the drawing (its orientation for the frame).
chart::WorkingValues PrintChartBody(PrintTarget& target, std::unique_ptr<PrintDocument>& document,
                                    const PrintChartInput& input) {
  core::ChartState& s = core::CurrentChartState;
  target.RequestLandscape();
  document = target.StartDocument();
  s.StarScale = ReadBoxNumber(input.StarSizeText);
  s.PrintSession = -1;
  s.StarLimitOffset = 0;
  s.ExtraMagnitude = 0;
  s.DsoLevel = 0;
  s.LineWidth = 0;
  s.StarSizeOffset = kPrintStarSizeOffset;
  s.ChartFontName = QString::fromLatin1(kPrintChartFontName);
  const platform::SurfaceFont font = WorkPictureFont();
  s.ChartFontSize = core::RoundToInt16(font.Size);
  s.ChartFontBold = font.Bold ? -1 : 0;
  s.ChartFontItalic = font.Italic ? -1 : 0;
  if (!document) return {};
  const chart::ChartOwner owner{chart::kPrintChartOwner, chart::ChartTarget::PictureBox};
  // The job's own black-and-white box makes the whole page black and white.
  chart::RenderOptions options = mapwin::MainMapRenderOptions();
  options.PrintForceBlackAndWhite = options.PrintForceBlackAndWhite || input.BlackAndWhite;
  return chart::DrawChart(chart::kPrintMode, core::PrintColours, document->Surface(), owner, options).Values;
}

// The viewer's part of the frame's first and last steps; returns the chart
// font's size.
double PrepareWorkPicture() {
  viewer::Photo& photo = viewer::Photo::Instance();
  photo.Picture2->Surface().Cls();
  photo.Picture2->SetPictureSize(viewer::WorkPictureRestSize());
  photo.Picture1->setVisible(true);
  return photo.Picture2->Surface().Font().Size;
}

}  // namespace

float ReadBoxNumber(const QString& text) {
  const double value = core::LenientNumber(text);
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return 0;
  return static_cast<float>(value);
}

void ApplyBlackAndWhiteEdit(core::ColourTable& table) {
  table[4] = core::kButtonText;
  table[5] = core::kButtonFace;
  for (int entry : {11, 12, 17, 18, 19, 20, 44, 45}) table[static_cast<std::size_t>(entry)] = core::kBlack;
  for (int entry = 23; entry <= 36; ++entry) table[static_cast<std::size_t>(entry)] = core::kBlack;
  for (int entry : {13, 14, 15, 16, 21}) table[static_cast<std::size_t>(entry)] = core::kWhite;
}

PrintOutcome RunPrintChartJob(const PrintChartInput& input) {
  // The boxes that would stop the drawing are refused before anything
  // changes: a field of 0 or less divides by zero in the renderer, a
  // declination step of 0 or less never ends the frame's label loop.
  const float field = ReadBoxNumber(input.FieldText);
  if (!(field > 0)) {
    Refuse(kFieldRefusedText);
    return PrintOutcome::Refused;
  }
  const float decStep = ReadBoxNumber(input.DecStepText);
  if (!(decStep > 0)) {
    Refuse(kDecStepRefusedText);
    return PrintOutcome::Refused;
  }
  std::unique_ptr<PrintTarget> target = OpenPrintTarget(QString::fromLatin1(kPrintChartTitle));
  if (!target) return PrintOutcome::NoTarget;

  // 1 and 2. The chart state and the screen colours kept; the edit.
  core::ChartState& s = core::CurrentChartState;
  const core::ChartState kept = s;
  s.ShowLegend = 1;
  const core::ColourTable keptColours = core::ScreenColours;
  if (input.BlackAndWhite) ApplyBlackAndWhiteEdit(core::ScreenColours);
  // 3. The hourglass.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // 4. The print values from the boxes.
  s.FieldOfView = field;
  s.StarLimit = ReadBoxNumber(input.StarLimitText) + 1;
  s.PrintDecGridStep = decStep;
  s.DsoDisplay = kNormalDsoDisplay;
  s.ChartNumber = 0;
  // 5. The chart.
  std::unique_ptr<PrintDocument> document;
  const chart::WorkingValues drawn = PrintChartBody(*target, document, input);
  bool printed = false;
  if (document) {
    // 6. The frame, with the bottom edge's declination at the chart's middle.
    const float bottomDec = s.CentreDec - s.FieldOfView * 0.5f;
    PrintChartFrame(document->Surface(), input.Caption.trimmed(), bottomDec, drawn);
    // 7. The page goes out.
    printed = document->End();
  }
  // 8 and 9. Everything as before.
  QGuiApplication::restoreOverrideCursor();
  core::CurrentChartState = kept;
  core::ScreenColours = keptColours;
  if (!printed) Refuse(kPrintFailedText);
  return printed ? PrintOutcome::Printed : PrintOutcome::Failed;
}

void PrintChartFrame(platform::DrawingSurface& page, const QString& caption, float bottomDec,
                     const chart::WorkingValues& drawn) {
  FrameStyle style;
  style.FramePenWidth = 2;
  style.TopLine = PrintDialogTopLine(caption);
  style.ChartFontSize = PrepareWorkPicture();
  DrawPageFrame(page, style, FrameSkyOfChart(drawn, bottomDec));
}

void PrintAtlasFrame(platform::DrawingSurface& page, const QString& pageLabel, float bottomDec,
                     const AtlasFrameSettings& settings, const chart::WorkingValues& drawn) {
  FrameStyle style;
  style.FramePenWidth = settings.BoldFrame ? 6 : 2;
  style.TopLine = settings.CreditLine;
  style.PageLabel = pageLabel;
  style.PageLabelColour = settings.LabelColour;
  style.ChartFontSize = PrepareWorkPicture();
  DrawPageFrame(page, style, FrameSkyOfChart(drawn, bottomDec));
}

}  // namespace printing
