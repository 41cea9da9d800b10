/*
 * Turns mouse gestures in the inset into a new centre and field for the main chart. A press stores
 * its point in chart::ClickX and ClickY and shows an empty box. Moves with the left button held
 * size the box and set DragState, which the release reads together with the box's height to choose
 * between moving and zooming. Other moves only report and mark the position under the pointer. The
 * handlers change the shared InsetOverlays and then have the registered InsetView repaint.
 */
#include "mapwin/navigator_inset.h"

#include "mapwin/chart_centre.h"

#include "astro/chart_projection.h"
#include "chart/plotted_objects.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_keys.h"
#include "platform/twips.h"

#include <algorithm>
#include <cmath>

namespace mapwin {

namespace {

// Not owned: whoever registers a view must replace it or clear it with SetInsetView(nullptr)
// before destroying it, as Changed() calls through any pointer that is set.
InsetView* g_view = nullptr;

const QColor kGreen(0, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QString kMoveCaption = QStringLiteral("[Move]");
// Tenths of an arcminute in a degree.
constexpr int kTenthsPerDegree = 600;

void Changed() {
  if (g_view != nullptr) g_view->InsetOverlaysChanged();
}

QSizeF CaptionSize(const QString& caption) {
  return g_view != nullptr ? g_view->InsetCaptionSize(caption) : QSizeF();
}

// Nav1 shows a caption in a colour, and Nav2's border takes the colour.
void SetCaption1(const QString& caption, const QColor& colour) {
  InsetOverlays& o = InsetControls();
  o.Nav1.Caption = caption;
  o.Nav1.Colour = colour;
  o.Nav2.Colour = colour;
}

void HideBox() {
  InsetControls().Nav2.Visible = false;
  InsetControls().Nav1.Visible = false;
}

// Places a marker so that its centre lies on (x, y) of a chart scale.
void CentreMarker(OverlayBox& marker, const QSizeF& size, float x, float y) {
  marker.Width = static_cast<float>(size.width());
  marker.Height = static_cast<float>(size.height());
  marker.Left = static_cast<float>(x - size.width() / 2);
  marker.Top = static_cast<float>(y + size.height() / 2);
}

// The drag length of y from the press point: the distance in twips of the
// map window's height, scaled by the main field.
float DragLength(float y) {
  const float field = core::CurrentChartState.FieldOfView;
  const MapToolHost* host = CurrentMapToolHost();
  if (field == 0 || host == nullptr) return 0;
  const double heightTwips = platform::PixelsToTwips(std::max(1, host->OuterFrame().height()));
  // With a window 9000 twips high and a field of 10 degrees, a pointer 0.5 above or below the
  // press point gives 0.5 * 9000 / 10 = 450.
  return static_cast<float>(std::fabs(y - chart::ClickY) * heightTwips / field);
}

// The main chart's width over its height.
float MapAspect() {
  const MapToolHost* host = CurrentMapToolHost();
  if (host == nullptr) return 1;
  const ScaleRect scale = host->Scale();
  return scale.Height != 0 ? std::fabs(scale.Width / scale.Height) : 1.0f;
}

void Hover(const MouseArgs& e) {
  float ra = 0;
  float dec = 0;
  astro::ChartToEquatorial(e.X, e.Y, ra, dec, core::CurrentChartState);
  MapToolHost* host = CurrentMapToolHost();
  if (host != nullptr) {
    host->SetCaption(QStringLiteral("Orvantix [AR,DEC]=[") + core::FormatSexagesimal(ra, 1) + QStringLiteral(",") +
                     InsetDeclinationText(dec) + QStringLiteral("]"));
  }
  InsetOverlays& o = InsetControls();
  o.Image2.Visible = false;
  o.Image3.Visible = true;
  CentreMarker(o.Image3, g_view != nullptr ? g_view->MapMarkerSize() : QSizeF(), e.X, e.Y);
  // Image3 lies on the main chart, so the map repaints here; InsetMouseMove has the inset itself
  // repainted afterwards.
  if (host != nullptr) host->OverlaysChanged();
}

// Runs on each move of a drag, so DragState can change between 2 (move), 1 (zoom in) and -1 (zoom
// out) until the release. A nonzero Shift leaves state, box and caption as the last move set them.
void Drag(const MouseArgs& e) {
  if (e.Shift != 0) return;
  InsetOverlays& o = InsetControls();
  if (DragLength(e.Y) < kZoomDragLength) {
    DragState = 2;
    SetCaption1(kMoveCaption, kGreen);
    return;
  }
  // Upward (y grows upward) zooms out, downward zooms in.
  const bool zoomOut = e.Y - chart::ClickY > 0;
  DragState = zoomOut ? -1 : 1;
  const QString word = zoomOut ? QStringLiteral("out") : QStringLiteral("in");
  const float hh = std::fabs(e.Y - chart::ClickY);
  const float hw = hh * MapAspect();
  o.Nav2.Left = chart::ClickX - hw;
  o.Nav2.Top = chart::ClickY + hh;
  o.Nav2.Width = 2 * hw;
  o.Nav2.Height = 2 * hh;
  const float field = core::CurrentChartState.FieldOfView;
  // With a field of 10 and the pointer 2.5 from the press point the box is 5 high: downward gives
  // a field of 5, upward 10 * 10 / 5 = 20. InsetMouseUp computes the field again from the box's
  // height, so the two formulas must agree.
  const float newField = zoomOut ? field * field / (2 * hh) : 2 * hh;
  const QString caption =
      QStringLiteral("[Zoom ") + word + QStringLiteral(": ") + core::Format(newField, u"##0.00\u00BA") + QStringLiteral("]");
  SetCaption1(caption, zoomOut ? kRed : kWhite);
  o.Nav1.Left = chart::ClickX - hw;
  o.Nav1.Top = static_cast<float>(chart::ClickY + hh + CaptionSize(caption).height());
}

}  // namespace

InsetView::~InsetView() = default;
InsetView* CurrentInsetView() { return g_view; }
void SetInsetView(InsetView* view) { g_view = view; }

InsetOverlays& InsetControls() {
  static InsetOverlays controls;
  return controls;
}

void ResetNavigatorInset() { InsetControls() = InsetOverlays{}; }

QString InsetDeclinationText(float dec) {
  // Rounding the whole value to tenths first carries into the degrees: 5.9999 becomes 3600 tenths
  // and reads 06:00.0, not 05:60.0. A southern value that rounds to zero tenths gets no sign.
  const long long tenths = std::llround(std::fabs(static_cast<double>(dec)) * kTenthsPerDegree);
  const QString text = QStringLiteral("%1:%2.%3")
                           .arg(tenths / kTenthsPerDegree, 2, 10, QLatin1Char('0'))
                           .arg(tenths % kTenthsPerDegree / 10, 2, 10, QLatin1Char('0'))
                           .arg(tenths % 10);
  return dec < 0 && tenths > 0 ? QStringLiteral("-") + text : text;
}

void InsetMouseDown(const MouseArgs& e) {
  if (e.Button != kLeftButton) return;
  InsetOverlays& o = InsetControls();
  // Clears the size an earlier drag left, since a release without any move must find a box height
  // of 0 to count as a plain click.
  o.Nav2.Width = 0;
  o.Nav2.Height = 0;
  SetCaption1(kMoveCaption, kGreen);
  o.Nav2.Left = e.X;
  o.Nav2.Top = e.Y;
  const QSizeF size = CaptionSize(kMoveCaption);
  o.Nav1.Left = static_cast<float>(e.X - size.width() / 2);
  o.Nav1.Top = static_cast<float>(e.Y + size.height() / 2);
  chart::ClickX = e.X;
  chart::ClickY = e.Y;
  DragState = 1;
  o.Nav2.Visible = true;
  o.Nav1.Visible = true;
  Changed();
}

void InsetMouseMove(const MouseArgs& e) {
  // DragState alone does not tell a drag, because a release leaves it at -1; the button check
  // sends the later moves to Hover.
  if (DragState == 0 || e.Button != kLeftButton) {
    Hover(e);
  } else {
    Drag(e);
  }
  Changed();
}

void InsetMouseUp(const MouseArgs& e) {
  // Only a left release acts: another button's release has no gesture of
  // its own (and no box to zoom by).
  if (e.Button != kLeftButton) return;
  core::ChartState& s = core::CurrentChartState;
  InsetOverlays& o = InsetControls();
  float ra = 0;
  float dec = 0;
  // The press point, not the release point, becomes the centre, and it is converted before the
  // centre moves.
  astro::ChartToEquatorial(chart::ClickX, chart::ClickY, ra, dec, s);
  MoveChartCentre(ra, dec);
  const float boxHeight = o.Nav2.Height;
  // A drag that came back below the threshold has state 2 while its box keeps the old size, so the
  // height alone cannot decide. The height test also keeps the division below from dividing by
  // zero.
  if (DragLength(e.Y) >= kZoomDragLength && DragState != 2 && boxHeight > 0) {
    s.FieldOfView = DragState == 1 ? boxHeight : s.FieldOfView * s.FieldOfView / boxHeight;
    s.FieldOfView = std::clamp(s.FieldOfView, kSmallestChartField, kLargestChartField);
    s.DsoLevel = 0;
    SetZoomedField(s.FieldOfView);
  } else {
    SetCaption1(kMoveCaption, kGreen);
    HideBox();
    chart::ClickX = 180;
    chart::ClickY = 0;
    s.FieldOfView = core::SavedChartState.FieldOfView;
  }
  s.StarLimit = 0;
  DragState = -1;
  HideBox();
  core::CallHook(core::Hooks().Map.SetMapWindowEnabled, true);
  s.EquatorialGrid = core::LastDrawnChartState.EquatorialGrid;
  RedrawMainChart();
  HideBox();
  Changed();
}

void InsetKeyDown(int16_t keyCode, int16_t shift) {
  if (keyCode == kKeyJ) {
    MapKeyCommand(keyCode, shift);
  } else if (MapToolHost* host = CurrentMapToolHost()) {
    host->SetInsetVisible(false);
  }
}

void ShowInsetPointerMarker(float x, float y) {
  InsetOverlays& o = InsetControls();
  o.Image2.Visible = true;
  o.Image3.Visible = false;
  CentreMarker(o.Image2, g_view != nullptr ? g_view->InsetMarkerSize() : QSizeF(), x, y);
  Changed();
}

}  // namespace mapwin
