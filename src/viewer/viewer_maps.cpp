/*
 * Draws the small charts around an object by borrowing the program-wide chart state. A render call
 * picks its surface, copies CurrentChartState, writes the small chart's centre, field and limits
 * into it, has chart::DrawChart draw from it, adds red marks where the view has them, and puts the
 * copy back before repainting. The map, find and finder charts also store the state they were
 * drawn with in DetailChartState; that must come before the restore, or the main chart's state
 * would be stored instead. Surfaces and most window actions come in through ViewerTargets, which
 * the short overloads fill from the program's windows.
 */
#include "viewer/viewer_maps.h"

#include "astro/chart_projection.h"
#include "catalog/active_object.h"
#include "catalog/record_helpers.h"
#include "chart/chart_drawing.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_view.h"
#include "platform/picture_box.h"
#include "toolbox/map_fields.h"
#include "toolbox/toolbox_access.h"
#include "viewer/photo.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>

#include <cmath>

namespace viewer {

namespace {

// Lower bounds for FieldOfView, here and in the next line: a zoom or a typed field below them is
// raised, so the renderer is not handed a field of zero or less.
constexpr float kSmallestField = 0.01f;
constexpr float kSmallestFinderField = 0.5f;
constexpr float kCentreTolerance = 0.00001f;
// The chart centre on the chart plane.
constexpr double kCentreX = 180;
constexpr double kCentreY = 0;
// The direction letters at 0.48 of the field from the centre, their ticks
// from 0.85 to 0.95 of that.
constexpr double kLetterRadius = 0.48;
constexpr double kTickInner = 0.85;
constexpr double kTickOuter = 0.95;
constexpr double kMapsPi = 3.141593;
const QString kAutoLimitText = QStringLiteral("(auto)");

using core::Controls;
bool MapTicked(const QString& control) { return Controls().Value(control) != 0; }
// A box read as a plain number with a decimal point.
float PlainNumber(const QString& control) {
  return static_cast<float>(core::LenientNumber(Controls().Text(control)));
}

using core::CallHook;

// The surface of the map views, cleared: the viewer window's picture, shown,
// or the toolbox's when the viewer is docked. With "Viewer" clear the viewer
// window hides and there is none.
platform::DrawingSurface* BeginViewDrawing(const ViewerTargets& targets, bool docked) {
  // Tested before the callers save or change CurrentChartState, so their early return on nullptr
  // has nothing to restore.
  if (!MapTicked(core::kViewerCheck)) {
    CallHook(targets.HideViewer);
    return nullptr;
  }
  platform::DrawingSurface* surface = docked ? targets.DockedPicture : targets.ViewerPicture;
  // A picture that does not exist gives the same nullptr as a cleared switch, but the viewer
  // window stays as it is.
  if (surface == nullptr) return nullptr;
  surface->Cls();
  if (!docked) CallHook(targets.ShowViewerPicture);
  return surface;
}

chart::ChartOwner Owner(chart::ChartTarget target) { return chart::ChartOwner{chart::kPrintChartOwner, target}; }

chart::ChartTarget ViewTarget(bool docked) {
  return docked ? chart::ChartTarget::ToolboxViewerMap : chart::ChartTarget::ViewerPicture;
}

// Two discs at the chart centre in the merge pen: radius 2 filled dark red,
// radius 1 filled red, both outlined red (the find view's marks and the
// finder's Telrad rings).
void DrawCentreDiscs(platform::DrawingSurface& surface) {
  // The larger disc goes first so that the smaller one is drawn over it. Draw mode and fill style
  // stay set on return: EndMergeDrawing has to follow, or later drawing on this surface would
  // still merge and fill.
  surface.SetDrawMode(platform::kDrawModeMergePen);
  surface.SetFillStyle(platform::kFillSolid);
  surface.SetFillColor(core::RgbColour(60, 0, 0));
  surface.Circle(kCentreX, kCentreY, 2, core::RgbColour(100, 0, 0));
  surface.SetFillColor(core::RgbColour(100, 0, 0));
  surface.Circle(kCentreX, kCentreY, 1, core::RgbColour(100, 0, 0));
}

void EndMergeDrawing(platform::DrawingSurface& surface) {
  surface.SetFillStyle(platform::kFillTransparent);
  surface.SetDrawMode(platform::kDrawModeCopyPen);
}

// The field circle of the finder, with N, E, S and W at their position angles
// as the chart is mirrored.
void DrawFinderDirections(platform::DrawingSurface& surface, float finderField) {
  surface.SetDrawWidth(2);
  // Replaces the dark red fill set by RenderFinderChart; the fill style is still solid here, so
  // the field circle would otherwise be filled with that red.
  surface.SetFillColor(core::kBlack);
  surface.Circle(kCentreX, kCentreY, finderField / 2, core::RgbColour(120, 0, 0));
  // CurrentChartState must still be the finder chart's at this point, as its field sets the
  // radius. With a field of 10 the letters stand 4.8 from the centre and the ticks run from 4.08
  // to 4.56.
  const double r = kLetterRadius * core::CurrentChartState.FieldOfView;
  const auto mirrorX = static_cast<int16_t>(Controls().Value(core::kEyepieceFlipHCheck));
  const auto mirrorY = static_cast<int16_t>(Controls().Value(core::kEyepieceFlipVCheck));
  const struct {
    const char* Letter;
    float Angle;
  } letters[] = {{"N", 0}, {"E", 90}, {"S", 180}, {"W", 270}};
  for (const auto& letter : letters) {
    float angle = 0;
    // The converted angle already allows for both flips, so x and y below need no mirroring of
    // their own.
    astro::ConvertPositionAngle(letter.Angle, angle, mirrorX, mirrorY);
    const double a = angle * kMapsPi / 180;
    const double x = r * std::cos(a);
    const double y = r * std::sin(a);
    // The y coordinates leave out kCentreY because it is 0; a centre moved off 0 would have to be
    // added here and for the letters.
    surface.Line(kCentreX + kTickInner * x, kTickInner * y, kCentreX + kTickOuter * x, kTickOuter * y,
                 core::RgbColour(100, 0, 0));
    const QString text = QString::fromLatin1(letter.Letter);
    surface.SetForeColor(core::RgbColour(255, 0, 0));
    // Half the text's width and height are taken off so that the letter is centred on its point
    // instead of starting there.
    surface.SetCurrentX(kCentreX + x - surface.TextWidth(text) / 2);
    surface.SetCurrentY(y - surface.TextHeight(text) / 2);
    surface.Print(text);
  }
  surface.SetDrawWidth(1);
}

}  // namespace

// The surfaces belong to the windows and are only pointed to here, so the short overloads build
// the targets anew for each call. A toolbox picture that does not exist leaves its pointer null,
// and the render functions then return without drawing.
ViewerTargets WindowTargets() {
  ViewerTargets targets;
  Photo& photo = Photo::Instance();
  targets.ViewerPicture = &photo.Picture1->Surface();
  if (platform::PictureBox* docked = toolbox::Picture(toolbox::ToolboxPicture::DockedChart)) {
    targets.DockedPicture = &docked->Surface();
  }
  if (platform::PictureBox* finder = toolbox::Picture(toolbox::ToolboxPicture::FinderChart)) {
    targets.FinderPicture = &finder->Surface();
  }
  if (mapwin::MapView* map = mapwin::CurrentMapView()) {
    const platform::DrawingSurface& surface = map->ChartSurface();
    // The ratio is made positive whatever the direction of the scales. Without a map view, or with
    // a height of 0, MapAspect keeps its default of 1.
    if (surface.ScaleHeight() != 0) targets.MapAspect = std::fabs(surface.ScaleWidth() / surface.ScaleHeight());
  }
  if (const QScreen* screen = QGuiApplication::primaryScreen()) targets.ScreenSize = screen->size();
  targets.HideViewer = [] {
    // Existing() rather than Instance(), since hiding must not create a window.
    if (Photo* existing = Photo::Existing()) existing->hide();
  };
  targets.ShowViewerPicture = [] {
    Photo& window = Photo::Instance();
    window.Picture1->show();
    window.Label1->hide();
  };
  targets.ShowDockedPicture = [] { toolbox::ShowDockedChart(); };
  targets.EnableZoomBar = [] { toolbox::EnableViewerZoomBar(); };
  targets.Repaint = [] {
    if (Photo* existing = Photo::Existing()) existing->Picture1->update();
    toolbox::RepaintDockedPictures();
  };
  return targets;
}

// Writes straight into CurrentChartState, so the caller has to save that first. StarLimit,
// StarLimitOffset and DsoDisplay are starting values that some views replace, so this call must
// come before a view's own settings.
void SetSmallChartFields(const catalog::ObjectRecord& rec, float ra, float dec) {
  core::ChartState& s = core::CurrentChartState;
  s.RedrawEnabled = -1;
  s.ShowMagnitudes = -1;
  s.Spare3 = -1;
  s.Spare4 = -1;
  s.ShowVariableStars = 1;
  s.ShowDoubleStars = 1;
  s.DsoDisplay = 1;
  s.FullCards = 1;
  s.Spare2 = 0;
  s.ShowLabels = 0;
  s.StarLimit = 0;
  s.StarSizeOffset = 0;
  s.StarLimitOffset = 0.5f;
  s.MagnitudeContrast = 5;
  // The sum is tested: (0, 0) selects the record's position, while ra 0 with dec 0.5 is taken as
  // given. ra is expected to be 0 or more, since a negative one can cancel the declination: -1 and
  // 0.5 sum to -0.5 and select the record.
  if (ra + std::fabs(dec) <= kCentreTolerance) {
    catalog::ParseRecordRaDec(rec, s.CentreRA, s.CentreDec);
  } else {
    s.CentreRA = ra;
    s.CentreDec = dec;
  }
}

void RenderMapView(const ViewerTargets& targets, const catalog::ObjectRecord& rec, float ra, float dec) {
  const bool docked = MapTicked(core::kDockedCheck);
  platform::DrawingSurface* surface = BeginViewDrawing(targets, docked);
  if (surface == nullptr) return;
  // Saved before the first field is written. The find view also reads the main chart's field from
  // this copy, because FieldOfView has been overwritten by then.
  core::SavedChartState = core::CurrentChartState;
  CallHook(targets.EnableZoomBar);
  core::ChartState& s = core::CurrentChartState;
  SetSmallChartFields(rec, ra, dec);
  s.EquatorialGrid = 1;
  const float slider = static_cast<float>(Controls().Value(core::kViewerZoomBar));
  const chart::RenderOptions options = mapwin::MainMapRenderOptions();
  if (MapTicked(core::kViewerFindOption)) {
    // Docked, the slider sets the field exponentially: 0 gives 1 and 30 gives about 20.1.
    // Undocked, FindViewField applies and the slider has no effect.
    s.FieldOfView = std::max(docked ? std::exp(slider / 10) : core::FindViewField, kSmallestField);
    s.DsoDisplay = -2;
    // The main chart's field, drawn as a frame on the find view.
    const float mainField = core::SavedChartState.FieldOfView;
    // Width first, then height: a main field of 10 on a map 1.5 times as wide as high gives
    // "15X10".
    s.FieldFrameSpec = core::GeneralNumberText(static_cast<float>(std::fabs(mainField) * targets.MapAspect)).trimmed() +
                       QStringLiteral("X") + core::GeneralNumberText(mainField).trimmed();
    s.StarLimit = 0;
    s.StarLimitOffset = -1;
    chart::DrawChart(chart::kFinderMode, core::ScreenColours, *surface, Owner(ViewTarget(docked)), options);
    DrawCentreDiscs(*surface);
    EndMergeDrawing(*surface);
  } else {
    // Docked, the slider scales MapViewField: 0 gives a quarter of it, 7 about 1.01 times it
    // (e^1.4 / 4).
    s.FieldOfView = std::max(docked ? core::MapViewField * std::exp(slider / 5) * 0.25f : core::MapViewField,
                             kSmallestField);
    if (docked) CallHook(targets.ShowDockedPicture); else CallHook(targets.ShowViewerPicture);
    CallHook(core::Hooks().ToolboxWindow.ShowToolbox);
    s.StarLimit = 0;
    chart::DrawChart(chart::kFinderMode, core::ScreenColours, *surface, Owner(ViewTarget(docked)), options);
  }
  // Keeps the centre and field just drawn, which ViewerChartPointerCaption needs to turn a pointer
  // position back into sky coordinates.
  core::DetailChartState = core::CurrentChartState;
  core::CurrentChartState = core::SavedChartState;
  CallHook(targets.Repaint);
  if (docked) CallHook(targets.HideViewer);
}

void RenderViewerMap(const ViewerTargets& targets, const catalog::ObjectRecord& rec) {
  const bool docked = MapTicked(core::kDockedCheck);
  platform::DrawingSurface* surface = BeginViewDrawing(targets, docked);
  if (surface == nullptr) return;
  CallHook(targets.EnableZoomBar);
  CallHook(targets.ShowDockedPicture);
  // The same global copy as in RenderMapView, so neither may run inside the other: the inner call
  // would overwrite the outer one's saved state. SetSmallChartFields is not used here, so settings
  // not written below, such as labels and star sizes, stay those of the main chart.
  core::SavedChartState = core::CurrentChartState;
  core::ChartState& s = core::CurrentChartState;
  const float slider = static_cast<float>(Controls().Value(core::kViewerZoomBar));
  // The slider works half as fast as in the map view: 14 is needed here for the factor of about
  // 1.01 reached there at 7.
  s.FieldOfView = std::max(docked ? core::MapViewField * std::exp(slider / 10) * 0.25f : core::MapViewField,
                           kSmallestField);
  s.EquatorialGrid = 1;
  s.FieldFrameSpec.clear();
  catalog::ParseRecordRaDec(rec, s.CentreRA, s.CentreDec);
  s.StarLimit = 0;
  surface->SetForeColor(core::RgbColour(120, 0, 0));
  chart::DrawChart(chart::kViewerChartMode, core::ScreenColours, *surface, Owner(ViewTarget(docked)),
                   mapwin::MainMapRenderOptions());
  core::CurrentChartState = core::SavedChartState;
  CallHook(targets.Repaint);
  if (docked) CallHook(targets.HideViewer);
}

float FinderStarLimit(float nakedEyeLimit, float magnification, float aperture) {
  // Written as !(x > 0) so that a NaN is turned away together with 0 and negative values; the
  // division and the logarithms below need positive numbers.
  if (!(magnification > 0) || !(aperture > 0)) return 0;
  const double m = nakedEyeLimit;
  const double d = aperture;
  // An intermediate value from all three inputs, from which the limit is then worked out. For 6.5,
  // 8 and 50, b is about 22.02, and 39.46 - 22.81 - 14.30 + 8.38 gives about 10.73.
  const double b = 0.3694 * m * m + (28.57 - 2.814 * m) + 5 * std::log10(magnification / (d * std::sqrt(0.9)));
  return static_cast<float>(1.792 * b - 22.81 - 0.02949 * b * b + 2.5 * std::log10(0.9 * d * d));
}

void RenderFinderChart(const ViewerTargets& targets, const catalog::ObjectRecord& rec, float ra, float dec) {
  if (targets.FinderPicture == nullptr) return;
  platform::DrawingSurface& surface = *targets.FinderPicture;
  // A local copy, so SavedChartState is left alone, unlike in the two functions above.
  const core::ChartState kept = core::CurrentChartState;
  core::ChartState& s = core::CurrentChartState;
  SetSmallChartFields(rec, ra, dec);
  s.EquatorialGrid = -1;
  s.StarLimit = PlainNumber(core::kFinderLimitBox);
  // A limit above 0 in the box is used as typed. Otherwise it is computed from the other three
  // boxes, and the box text is replaced even if the result is 0 and the renderer chooses the limit
  // itself.
  if (!(s.StarLimit > 0)) {
    s.StarLimit = FinderStarLimit(PlainNumber(core::kNakedEyeLimitBox), PlainNumber(core::kFinderMagnificationBox),
                                  PlainNumber(core::kFinderApertureBox));
    Controls().SetText(core::kFinderLimitBox, kAutoLimitText);
  }
  s.DsoDisplay = Controls().Value(core::kFinderDsoCheck) == 1 ? 1 : 0;
  s.FieldOfView = std::max(core::ParseNumber(Controls().Text(core::kFinderMapFieldBox)), kSmallestFinderField);
  s.FieldFrameSpec.clear();
  // Takes back the 0.5 from SetSmallChartFields, so the typed or computed limit applies without an
  // offset.
  s.StarLimitOffset = 0;
  chart::DrawChart(chart::kEyepieceMode, core::ScreenColours, surface, Owner(chart::ChartTarget::PictureBox),
                   mapwin::MainMapRenderOptions());
  // Set for both kinds of marks; EndMergeDrawing resets them even when neither is drawn. The marks
  // come before the state is restored because DrawFinderDirections reads the finder chart's field.
  surface.SetFillStyle(platform::kFillSolid);
  surface.SetDrawMode(platform::kDrawModeMergePen);
  surface.SetFillColor(core::RgbColour(60, 0, 0));
  const float finderField = core::ParseNumber(Controls().Text(core::kFinderFieldBox));
  if (finderField > 0) DrawFinderDirections(surface, finderField);
  if (Controls().Value(core::kTelradCheck) == 1) DrawCentreDiscs(surface);
  EndMergeDrawing(surface);
  core::DetailChartState = core::CurrentChartState;
  core::CurrentChartState = kept;
  CallHook(targets.Repaint);
}

void RenderMapView(const catalog::ObjectRecord& rec, float ra, float dec) { RenderMapView(WindowTargets(), rec, ra, dec); }
void RenderViewerMap(const catalog::ObjectRecord& rec) { RenderViewerMap(WindowTargets(), rec); }
void RenderFinderChart(const catalog::ObjectRecord& rec, float ra, float dec) {
  RenderFinderChart(WindowTargets(), rec, ra, dec);
}

void RegisterViewerMapHooks() {
  core::AppHooks& h = core::Hooks();
  // The active object is read when the hook is called, not when it is registered, so the charts
  // follow a change of object.
  h.Viewer.RenderMapView = [](float ra, float dec) { RenderMapView(catalog::ActiveObject, ra, dec); };
  // (0, 0) is within the tolerance of SetSmallChartFields, so the chart is centred on the object's
  // own position.
  h.Viewer.RenderFinderChart = [] { RenderFinderChart(catalog::ActiveObject, 0, 0); };
  // A left button released on the undocked viewer's chart recentres both
  // charts as a click on the docked one does.
  h.Viewer.ViewerChartClick = [](float x, float y) { toolbox::ViewerMapClick(1, x, y); };
}

}  // namespace viewer
