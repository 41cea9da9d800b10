#include "viewer/chart_copies.h"

#include "chart/chart_drawing.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/toolbox_controls.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_view.h"
#include "platform/clipboard.h"
#include "platform/painter_surface.h"
#include "platform/twips.h"
#include "toolbox/toolbox_access.h"
#include "toolbox/toolbar_commands.h"
#include "viewer/photo.h"
#include "viewer/print_commands.h"

#include <QLabel>
#include <QPixmap>

#include <cmath>

namespace viewer {

namespace {

using core::CallHook;

// What the work picture's surface does not keep of the copy font.
bool gCopyUnderline = false;
bool gCopyStrikeout = false;

// A picture goes to the clipboard; a missing one leaves it empty.
void PutOnClipboard(const QImage& picture) {
  if (picture.isNull()) {
    platform::clipboard().SetText(QString());
  } else {
    platform::clipboard().SetImage(picture);
  }
}

// Draws the circle of half a degree round the centre of a chart picture drawn
// with the viewer's last chart state (the centre (180, 0) in the middle, the
// state's field from top to bottom).
void DrawFinderCircle(QImage& picture) {
  const float field = core::DetailChartState.FieldOfView;
  if (!(field > 0) || picture.isNull()) return;
  platform::PainterSurface surface(picture);
  const double width = static_cast<double>(field) * picture.width() / picture.height();
  surface.Scale(180 - width / 2, field / 2.0, width, -static_cast<double>(field));
  surface.SetFillStyle(platform::kFillTransparent);
  surface.SetDrawWidth(1);
  surface.Circle(180, 0, kFinderCircleRadius, core::kBlack);
  surface.Flush();
}

// The picture the viewer shows: Photo.Picture1 in its own window; docked, the
// toolbox's picture Image2 while it shows, else the toolbox's chart Picture3,
// with the finder circle when asked for and the viewer is in "Find" mode.
QImage ViewerPicture(bool finderCircle) {
  const core::ToolboxControlStore& c = core::ToolboxControls();
  if (c.Value(core::kDockedCheck) == 0) return Photo::Instance().Picture1->Picture();
  if (std::optional<QImage> photo = toolbox::DockedPhotoImage()) return *photo;
  QImage chart = toolbox::DockedChartImage();
  if (chart.isNull()) return chart;
  if (finderCircle && c.Value(core::kViewerFindOption) != 0) DrawFinderCircle(chart);
  return chart;
}

// 28 and 29.
void CopyViewerPicture(bool monochrome) {
  if (!monochrome) {
    PutOnClipboard(ViewerPicture(false));
    return;
  }
  const core::ColourTable saved = core::ScreenColours;
  core::ApplyMonochromeColours(core::ScreenColours);
  CallHook(core::Hooks().Viewer.ShowObjectViewer, core::ViewerOption::Refresh, QString());
  PutOnClipboard(ViewerPicture(true));
  core::ScreenColours = saved;
  CallHook(core::Hooks().Viewer.ShowObjectViewer, core::ViewerOption::Refresh, QString());
}

// The export size chosen in the print frame; before the print frame can say,
// the map window's size ("Screen").
QSize ExportSize() {
  if (const auto& size = core::Hooks().Printing.GetExportSize) return size();
  if (const mapwin::MapView* view = mapwin::CurrentMapView()) return view->OuterSize();
  return WorkPictureRestSize();
}

// 30 and 31.
void CopyChart(bool monochrome) {
  const core::ColourTable savedColours = core::ScreenColours;
  const core::ChartState savedState = core::CurrentChartState;
  Photo& photo = Photo::Instance();
  PictureBox& work = *photo.Picture2;
  photo.Picture1->hide();
  if (monochrome) core::ApplyMonochromeColours(core::ScreenColours);
  const QSize size = ExportSize();
  // The work picture, cleared to the chart's ground; its font and back colour
  // are the copy settings' and are put back after the drawing.
  const platform::SurfaceFont copyFont = work.Surface().Font();
  const platform::Colour backColour = work.Surface().BackColor();
  work.Surface().SetBackColor(core::ScreenColours[15]);
  work.SetPictureSize(size);
  core::ChartState& s = core::CurrentChartState;
  s.ChartFontName = copyFont.Name;
  s.ChartFontSize = core::RoundToInt16(copyFont.Size);
  s.ChartFontBold = copyFont.Bold ? -1 : 0;
  s.ChartFontItalic = copyFont.Italic ? -1 : 0;
  core::ToolboxControlStore& c = core::ToolboxControls();
  const bool sliderShown = c.HasValue(core::kPrintMagnitudeSlider);
  const int slider = sliderShown ? c.Value(core::kPrintMagnitudeSlider) : kNoMagnitudeOffset;
  s.ExtraMagnitude = ExtraMagnitudeFromSlider(slider);
  const chart::ChartOwner owner{chart::kPrintChartOwner, chart::ChartTarget::PictureBox};
  chart::DrawChart(chart::kPictureMode, core::ScreenColours, work.Surface(), owner, mapwin::MainMapRenderOptions());
  // The bitmap shares the work picture's pixels; emptying the work picture
  // below gives it new ones.
  const QImage picture = work.Picture();
  PutOnClipboard(picture);
  if (c.Value(core::kShowClipboardCheck) == 1) {
    PutOnClipboard(picture);
    CallHook(core::Hooks().Help.ShowClipboardPicture, platform::clipboard().Image());
  }
  work.Surface().SetFont(copyFont);
  work.Surface().SetBackColor(backColour);
  work.SetPictureSize(WorkPictureRestSize());
  core::ScreenColours = savedColours;
  core::CurrentChartState = savedState;
  toolbox::RedrawView();
  photo.Picture1->show();
  if (sliderShown) c.SetValue(core::kPrintMagnitudeSlider, slider);
}

// 32: the font of the chart copies.
void ChooseCopyFont() {
  if (PickCopyFont()) core::ToolboxControls().SetText(core::kCopyFontLabel, CopyFontCaption(CopyFont().Font));
}

// 41: the label font of the main chart, preset from the chart's own.
void ChooseLabelFont() {
  core::ChartState& s = core::CurrentChartState;
  platform::FontChoice current;
  current.Font = platform::SurfaceFont{s.ChartFontName, static_cast<double>(s.ChartFontSize), s.ChartFontBold != 0,
                                       s.ChartFontItalic != 0};
  const std::optional<platform::FontChoice> chosen = platform::prompts().PickFont(current);
  if (!chosen) return;
  if (!chosen->Font.Name.isEmpty()) s.ChartFontName = chosen->Font.Name;
  s.ChartFontBold = chosen->Font.Bold ? -1 : 0;
  s.ChartFontItalic = chosen->Font.Italic ? -1 : 0;
  if (chosen->Font.Size > 0) s.ChartFontSize = core::RoundToInt16(chosen->Font.Size);
  toolbox::RedrawView();
}

}  // namespace

platform::FontChoice CopyFont() {
  return platform::FontChoice{Photo::Instance().Picture2->Surface().Font(), gCopyUnderline, gCopyStrikeout};
}

bool PickCopyFont() {
  const platform::FontChoice current = CopyFont();
  const std::optional<platform::FontChoice> chosen = platform::prompts().PickFont(current);
  if (!chosen) return false;
  platform::FontChoice font = current;
  if (!chosen->Font.Name.isEmpty()) font.Font.Name = chosen->Font.Name;
  font.Font.Bold = chosen->Font.Bold;
  font.Font.Italic = chosen->Font.Italic;
  if (chosen->Font.Size > 0) font.Font.Size = chosen->Font.Size;
  font.Underline = chosen->Underline;
  font.Strikeout = chosen->Strikeout;
  SetCopyFont(font);
  return true;
}

void SetCopyFont(const platform::FontChoice& font) {
  Photo::Instance().Picture2->Surface().SetFont(font.Font);
  gCopyUnderline = font.Underline;
  gCopyStrikeout = font.Strikeout;
}

QString CopyFontCaption(const platform::SurfaceFont& font) {
  return font.Name + QStringLiteral(" : ") + core::ClassicNumberText(static_cast<float>(font.Size)) +
         (font.Bold ? QStringLiteral("b") : QStringLiteral("n")) + (font.Italic ? QStringLiteral("i") : QString());
}

QSize WorkPictureRestSize() {
  const int side = static_cast<int>(std::lround(platform::TwipsToPixels(400)));
  return QSize(side, side);
}

void ChartCopyCommand(core::ToolbarButton button) {
  using Button = core::ToolbarButton;
  switch (button) {
    case Button::CopyViewerColour: CopyViewerPicture(false); break;
    case Button::CopyViewerMonochrome: CopyViewerPicture(true); break;
    case Button::CopyMapMonochrome: CopyChart(true); break;
    case Button::CopyMapColour: CopyChart(false); break;
    case Button::CopyFont: ChooseCopyFont(); break;
    case Button::LabelFont: ChooseLabelFont(); break;
    default: break;
  }
}

}  // namespace viewer
