/*
 * Turns presses and movements of the mouse on the chart into overlay shapes, captions and toolbox
 * values, and holds the helpers shared with the release half. A press stores its place in
 * chart::ClickX and ClickY and sets DragState; movements go to one tool by precedence and refine
 * DragState and the zoom box, which the release then reads. The overlays live in the single
 * Tools() instance, in chart units with Y growing upwards. Window access goes through the host set
 * with SetMapToolHost, which may be null; changes become visible when it is told of them.
 */
#include "mapwin/map_tools.h"
#include "mapwin/map_tools_internal.h"

#include "astro/angles.h"
#include "astro/chart_projection.h"
#include "astro/night_info.h"
#include "catalog/active_object.h"
#include "catalog/object_summary.h"
#include "catalog/record_helpers.h"
#include "chart/field_frames.h"
#include "chart/outline_overlay.h"
#include "chart/plotted_objects.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/display_options.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_menus.h"
#include "mapwin/navigator_inset.h"
#include "mapwin/pointer_line.h"
#include "platform/twips.h"

#include <cmath>

namespace mapwin {

using namespace map_tools_internal;

// Set by the press and refined by the movement: 0 is no drag, 1 a new press or zooming in, -1
// zooming out, and 2 a plain drag too short to zoom, which recentres the chart.
int16_t DragState = 0;
// Atlas and photo points alternate, so 2n and 2n + 1 make a pair; a Set of -1 marks a point as
// placed.
std::array<ReferencePoint, 5> ReferencePoints{};

namespace {

// Not owned. The pointer is only stored, so whoever destroys the host must set another one or null
// first.
MapToolHost* g_host = nullptr;

const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kDarkGreen(0, 128, 0);

const QString kPlacingCaption = QStringLiteral(
    "Move the toolbox to the wished map position and\r\nrelease the mouse to place the toolbox there");
const QString kHorizonCaption = QStringLiteral("[HORIZON VIEW (Zoom>150)]");
const QString kRotateCaption = QStringLiteral(
    "ROTATE TOOL - Move the mouse to define the new orientarion of the map and left-click to apply it: ");
const QString kFrameCaption = QStringLiteral("CCD FRAME - Drag the mouse to rotate the frame (release it to apply): ");

// The finder panel's page of the field list, and the box of the eyepiece's
// focal length.
constexpr int kFieldsFinderPage = 4;
using core::kEyepieceFocalBox;
constexpr int kOutlineEditorMainPage = 7;
constexpr int kOutlineEditorEditPage = 4;
constexpr int kOutlineEditorBatchPage = 2;
// Pointer distance from a window edge (twips) that brings a window forward.
constexpr double kEdgeTwips = 40;
// The cross's arm and the caption's gap below the press point, in pixels.
constexpr float kCrossArmPixels = 11.5f;
// Multiplied by DegreesPerPixel before use, so the gap looks the same at each zoom.
constexpr float kCaptionGapPixels = 22.0f;
// Radians per degree as the bearing is computed.
constexpr double kBearingDegree = 0.0174533;

QSizeF CaptionSize(const QString& caption) { return g_host != nullptr ? g_host->CaptionSize(caption) : QSizeF(); }
// The outer height of the map window in twips (pixels when no host: 1 pixel).
double OuterHeightTwips() {
  // The floor of 1 keeps MouseDown's division by this height valid for a window without height.
  return platform::PixelsToTwips(g_host != nullptr ? std::max(1, g_host->OuterFrame().height()) : 1);
}

}  // namespace

namespace map_tools_internal {

// Tests for nonzero, so a control set to 1 and one set to -1 both count as selected.
bool Selected(const QString& control) { return Controls().Value(control) != 0; }

void ToolboxToMainPage() {
  Controls().SetValue(kMainTabs, 0);
  Controls().SetValue(kMainInnerTabs, 0);
}

// All three tab strips must stand on the outline editor. Press and release both ask this, and the
// right button then edits the outline instead of identifying an object.
bool OutlineEditorPage() {
  return Controls().Value(kMainTabs) == kOutlineEditorMainPage &&
         Controls().Value(kEditTabs) == kOutlineEditorEditPage &&
         Controls().Value(kBatchTabs) == kOutlineEditorBatchPage;
}

ScaleRect HostScale() { return g_host != nullptr ? g_host->Scale() : ScaleRect{}; }
void SetPointer(MapPointer pointer) {
  if (g_host != nullptr) g_host->SetPointer(pointer);
}
void SetCaption(const QString& caption) {
  if (g_host != nullptr) g_host->SetCaption(caption);
}

void SkyOf(float x, float y, float& ra, float& dec) {
  astro::ChartToEquatorial(x, y, ra, dec, core::CurrentChartState);
}

// While the inset is visible, drags are measured against the saved chart's field and not the
// current one. Preview and release both take the field from here, so the caption and the zoom
// applied agree.
float ReferenceField() {
  const bool insetShown = g_host != nullptr && g_host->InsetVisible();
  return insetShown ? core::SavedChartState.FieldOfView : core::CurrentChartState.FieldOfView;
}

}  // namespace map_tools_internal

MapToolHost::~MapToolHost() = default;
MapToolHost* CurrentMapToolHost() { return g_host; }
void SetMapToolHost(MapToolHost* host) { g_host = host; }

// The toolbox is hidden only after the map has come to the front.
void BringMapOverToolbox(MapToolHost& host) {
  host.BringToFront();
  core::CallHook(core::Hooks().ToolboxWindow.HideToolbox);
}

// Built on first use and then shared by the event handlers and the free functions, which reach the
// overlays through it.
MapMouseTools& Tools() {
  static MapMouseTools tools;
  return tools;
}

// Assigning a new object resets the members; DragState and the reference points live outside the
// class and need their own reset. The host stays set.
void ResetMapTools() {
  Tools() = MapMouseTools{};
  DragState = 0;
  ReferencePoints = {};
}

// Angle from the stored click point to x, y, in degrees from the upward direction and growing
// towards larger X. The arctangent covers only the upper half, so 180 is added below the click
// point: offsets 1, 1 give 45 and 1, -1 give -45 + 180 = 135. The result lies between -90 and 270
// and is not normalized.
float Bearing(float x, float y) {
  const double dx = x - chart::ClickX;
  const double dy = y - chart::ClickY;
  // The small term avoids a division by zero when the pointer is level with the click point; the
  // result is then close to 90 or -90.
  double b = std::atan(dx / (y + 0.000001 - chart::ClickY)) / kBearingDegree;
  if (dy < 0) b += 180;
  return static_cast<float>(b);
}

// Counts the other way round from Bearing: a bearing of 45 becomes 315, and one of -45 becomes 405
// before it is normalized.
float PositionAngle(float x, float y) {
  float pa = 360 - Bearing(x, y);
  return astro::NormalizeAngle(pa, 1);
}

// Picks the largest unit in which the value exceeds 1, with seconds for the rest: 0.5 degrees is
// shown as 30 minutes and 0.01 as 36 seconds. Exactly 1 degree is still shown as 60 minutes.
QString DistanceText(float degrees) {
  if (degrees > 1) return core::Format(degrees, u"##0.000") + QStringLiteral("\u00BA");
  if (degrees > 1.0f / 60) return core::Format(degrees * 60, u"##0.000") + QStringLiteral("'");
  return core::Format(degrees * 3600, u"##0.000") + QStringLiteral("\"");
}

QString PositionText(float degrees, float positionAngle) {
  return QStringLiteral("[Position]=[Dist:") + DistanceText(degrees) + QStringLiteral(",PA:") +
         core::Format(positionAngle, u"##0.0") + QStringLiteral("]");
}

// Without the hook the line is empty, and then only the binoculars can give a circle.
bool EyepieceCircleOf(float& radius, QString& caption) {
  const QString line = core::Hooks().ToolboxPanels.MagnificationLine ? core::Hooks().ToolboxPanels.MagnificationLine() : QString();
  return EyepieceCircleOf(line, radius, caption);
}

// Gives the radius in degrees and the caption, from the binoculars if they are selected and
// otherwise from the fixed columns of the magnification line. When it returns false, neither
// output has been set.
bool EyepieceCircleOf(const QString& line, float& radius, QString& caption) {
  if (Selected(kBinocularOption)) {
    radius = core::ParseNumber(core::CurrentChartState.BinocularFieldText) / 2;
    const float field = 2 * radius;
    const QString fieldText = field < 1 ? core::Format(field * 60, u"#0") + QStringLiteral("'")
                                        : core::Format(field, u"##0.00") + QStringLiteral("\u00BA");
    caption = core::StripBlanks(core::CurrentChartState.BinocularSpecText) + QStringLiteral(" binos (") + fieldText +
              QStringLiteral(")");
    return true;
  }
  if (line.isEmpty()) return false;
  // The field starts at the 24th character. The number is read first and the unit tested after it:
  // a field of 45' gives 22.5, then 0.375 degrees.
  const QString fieldPart = line.mid(23);
  radius = core::ParseNumber(fieldPart) / 2;
  if (fieldPart.contains(QLatin1Char('\''))) radius /= 60;
  // The eyepiece in characters 1 to 7 ("25.0 mm"); the focal modifier's
  // factor in 9 to 12, or "-" within 9 to 14 when there is none.
  caption = core::StripBlanks(line.left(7));
  if (!line.mid(8, 6).contains(QLatin1Char('-'))) caption += QStringLiteral(" x ") + core::StripBlanks(line.mid(8, 4));
  caption += QStringLiteral("\r\nField: ") + fieldPart;
  return true;
}

// The radius is used directly in chart units. The box starts one radius above the centre because Y
// grows upwards, and the caption is centred with its top at the lower edge of the circle.
void PlaceEyepieceCircle(float x, float y, float radius, const QString& caption) {
  MapOverlays& o = Tools().Overlays;
  o.Shape2 = OverlayBox{true, x - radius, y + radius, 2 * radius, 2 * radius, kGreen};
  const QSizeF size = CaptionSize(caption);
  o.Label3 = OverlayLabel{true, caption, static_cast<float>(x - size.width() / 2), y - radius, kGreen};
  if (g_host != nullptr) g_host->OverlaysChanged();
}

// Switches the circle, its caption and the frame lines together, then opens the toolbox at the
// field finder. It changes visibility only, so the places must be set by PlaceEyepieceCircle and
// PlaceFieldFrame.
void ShowFieldFrameControls(bool visible) {
  MapOverlays& o = Tools().Overlays;
  o.Shape2.Visible = visible;
  o.Label3.Visible = visible;
  for (OverlayLine& line : o.Line2) line.Visible = visible;
  if (g_host != nullptr) g_host->OverlaysChanged();
  ToolboxToMainPage();
  // The label doubles as the fold state: only a toolbox showing ">>" is unfolded, and the text is
  // changed before the menu is shown.
  if (Controls().Text(core::kFoldLabel) == QLatin1String(">>")) {
    Controls().SetText(core::kFoldLabel, QStringLiteral("<<"));
    ShowDeployMenu();
  }
  Controls().SetValue(core::kQuickFinderTabs, kFieldsFinderPage);
  ShowToolbox();
  core::CallHook(core::Hooks().ToolboxWindow.FocusToolboxControl, kEyepieceFocalBox);
  // Hiding also clears the chosen magnification. A list without a value, or already at -1, is left
  // alone.
  if (!visible && Controls().HasValue(core::kMagnificationList) && Controls().Value(core::kMagnificationList) >= 0) {
    Controls().SetValue(core::kMagnificationList, -1);
  }
}

void PlaceFieldFrame(float angle) {
  const chart::FieldFrameLines frame = chart::DrawFieldFrame(Controls().Text(core::kFrameBox), angle);
  std::array<OverlayLine, 4>& lines = Tools().Overlays.Line2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    OverlayLine& line = lines[i];
    line.Colour = kDarkGreen;
    line.Visible = !frame.Hidden;
    // Without new sides the lines keep their old ends but have already taken the colour and
    // visibility.
    if (!frame.Lines) continue;
    const QLineF& side = (*frame.Lines)[i];
    line.X1 = static_cast<float>(side.x1());
    line.Y1 = static_cast<float>(side.y1());
    line.X2 = static_cast<float>(side.x2());
    line.Y2 = static_cast<float>(side.y2());
  }
  if (g_host != nullptr) g_host->OverlaysChanged();
}

int16_t MouseButtonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return kLeftButton;
    case Qt::RightButton: return kRightButton;
    case Qt::MiddleButton: return kMiddleButton;
    default: return 0;
  }
}

QString ActiveObjectBoxName() {
  const catalog::ObjectRecord& a = catalog::ActiveObject;
  return catalog::IsCustomPosition(a) ? QStringLiteral("[Custom]") : a.Name1.trimmed();
}

// Names the active object as a custom position and shows it in the toolbox. The record is changed
// first because the box name and the title are both made from it.
void ShowCustomActiveObject() {
  catalog::ObjectRecord& a = catalog::ActiveObject;
  a.Name1 = QStringLiteral("[Custom]");
  a.Name2 = QString(17, QLatin1Char(' '));
  Controls().SetText(kNameBox, ActiveObjectBoxName());
  Controls().SetText(kCentreRaBox, a.RaText);
  Controls().SetText(kCentreDecBox, a.DecText);
  ShowActiveObjectTitle();
}

void ShowActiveObjectTitle() {
  // The window gives the label its text as tool tip too.
  Controls().SetText(core::kCardCaptionLabel, catalog::ObjectHeaderLine(catalog::ActiveObject));
}

// Sizes the icon and centres it on the point. At 160 units across a window of 800 pixels, 16
// pixels are 16 * 160 / 800 = 3.2 units. PlaceTargetIcon later reuses this size.
void ShowTargetIconAt(float x, float y) {
  OverlayBox& icon = Tools().Overlays.Image1;
  // 16 pixels of the window in its user scale (a window not shown yet, or
  // none, gives the icon a 60th of the chart's field).
  constexpr float kIconPixels = 16.0f;
  float width = core::CurrentChartState.FieldOfView / 60.0f;
  float height = width;
  if (g_host != nullptr) {
    const ScaleRect scale = g_host->Scale();
    const QRect frame = g_host->OuterFrame();
    if (frame.width() > 0 && frame.height() > 0) {
      width = kIconPixels * std::fabs(scale.Width) / static_cast<float>(frame.width());
      height = kIconPixels * std::fabs(scale.Height) / static_cast<float>(frame.height());
    }
  }
  icon.Width = width;
  icon.Height = height;
  icon.Left = x - width / 2;
  icon.Top = y + height / 2;
  icon.Visible = true;
  if (g_host != nullptr) g_host->OverlaysChanged();
}

// Hides what belongs to a chart drag and clears the chart, so that nothing of it stays over the
// sky view. RecentreOrZoom calls it before that view is drawn.
void PrepareMapForSkyView() {
  MapOverlays& o = Tools().Overlays;
  o.Shape1.Visible = false;
  o.Label1.Visible = false;
  o.Label2Visible = false;
  o.LineX.Visible = false;
  o.LineY.Visible = false;
  o.Line1.Visible = false;
  if (g_host != nullptr) {
    g_host->ClearChart();
    g_host->OverlaysChanged();
  }
  SetPointer(MapPointer::Normal);
}

// Keeps the centre's declination off the poles and the equator before the projection is set up: 90
// becomes 89.99 and -0.005 becomes -0.01. An exact 0 has sign 0 and stays 0. The limited value is
// written back to the chart state.
void SetProjectionCentre() {
  core::ChartState& s = core::CurrentChartState;
  const float sign = s.CentreDec < 0 ? -1.0f : (s.CentreDec > 0 ? 1.0f : 0.0f);
  if (std::fabs(s.CentreDec) > 89.99f) s.CentreDec = sign * 89.99f;
  if (std::fabs(s.CentreDec) < 0.01f) s.CentreDec = sign * 0.01f;
  astro::SetUpProjection(s);
}

// Length of the drag in twips of window height, which lets one threshold serve all fields: 2
// degrees on a field of 20 in a window of 9000 twips are 900. Only vertical movement counts, so a
// purely sideways drag has length 0, as has a field of 0.
float MapMouseTools::DragLength(float y) const {
  const float field = ReferenceField();
  if (field == 0) return 0;
  return static_cast<float>(std::fabs(y - chart::ClickY) * OuterHeightTwips() / field);
}

// Centres the caption below the point. The gap depends on DegreesPerPixel, so MouseDown must have
// computed that first; visibility is left to the caller.
void MapMouseTools::PlaceLabel1(float x, float y, const QString& caption, const QColor& colour) {
  OverlayLabel& label = Overlays.Label1;
  label.Caption = caption;
  label.Colour = colour;
  const QSizeF size = CaptionSize(caption);
  label.Left = static_cast<float>(x - size.width() / 2);
  label.Top = static_cast<float>(y + size.height() / 2 + kCaptionGapPixels * DegreesPerPixel);
}

// ---- press ----

void MapMouseTools::MouseDown(MouseArgs& e) {
  core::ChartState& s = core::CurrentChartState;
  const bool outlineClick = OutlineEditorPage() && e.Button == kRightButton;
  if (outlineClick) SetPointer(MapPointer::Default);
  if (core::ToolboxPlacing == -1) return;
  // In the all-sky view redrawing is always enabled, or the test below would drop the press.
  if (core::HorizonViewActive == -1) s.RedrawEnabled = -1;
  CircleShownAtPress = 0;
  // The press is only remembered. Click point and DragState stay as they were, and PointerRelease
  // uses the flag to move the circle.
  if (Overlays.Label3.Visible) {
    CircleShownAtPress = -1;
    return;
  }
  if (outlineClick) PickOutlinePoint(e);
  const double heightPixels = OuterHeightTwips() / platform::PixelsToTwips(1);
  // Chart units per pixel from the outer window height: a field of 30 degrees over 600 pixels
  // gives 0.05.
  DegreesPerPixel = static_cast<float>(s.FieldOfView / heightPixels);
  for (OverlayLine& line : Overlays.Line2) line.Visible = false;
  Overlays.Shape2.Visible = false;
  if (g_host != nullptr) g_host->OverlaysChanged();
  // In these modes the stored click point must survive the press: the rotate tools measure their
  // bearing from it.
  if (s.PlanetariumMode == -1 || s.BackgroundImageMode == -1 || s.RedrawEnabled != -1 || TargetIconDragging == -1 ||
      core::RotateToolActive == -1 || core::CcdRotateToolActive == -1) {
    return;
  }
  if (e.Button == kLeftButton && e.Shift == 0) {
    Overlays.Line1.Visible = false;
    // The box starts without size, so that a height left from an earlier drag cannot set the next
    // zoom.
    Overlays.Shape1 = OverlayBox{true, e.X, e.Y, 0, 0, Overlays.Shape1.Colour};
    PlaceLabel1(e.X, e.Y, kMoveCaption, kGreen);
    Overlays.Label1.Visible = true;
    chart::ClickX = e.X;
    chart::ClickY = e.Y;
    DragState = 1;
  } else if (e.Button == kLeftButton && (e.Shift == kShiftKey || e.Shift == kAltKey || e.Shift == kCtrlAltKeys)) {
    // Kept because RotatePreview adds it to the pointer's angle for the frame.
    RotationAtPress = core::ParseNumber(Controls().Text(kFrameAngleBox));
    Overlays.Shape1.Visible = false;
    Overlays.Label1.Visible = false;
    // With Ctrl and Alt the line starts at 180, 0, where the rotate tool's line starts too,
    // instead of at the pointer. The caller's arguments are changed.
    if (e.Shift == kCtrlAltKeys) {
      e.X = 180;
      e.Y = 0;
    }
    Overlays.Line1 = OverlayLine{true, e.X, e.Y, e.X, e.Y, kRed};
    chart::ClickX = e.X;
    chart::ClickY = e.Y;
    DragState = 1;
  } else if (e.Button == kRightButton) {
    chart::ClickX = e.X;
    chart::ClickY = e.Y;
  }
  if (g_host != nullptr) g_host->OverlaysChanged();
}

// Makes the outline point nearest to the click the current one, however far away it is. Points
// count from 1, so 0 remains when the outline is empty; of two equally near points the first wins,
// as only a smaller distance replaces the best.
void MapMouseTools::PickOutlinePoint(const MouseArgs& e) {
  chart::OutlinePath.CurrentPoint = 0;
  const int count = chart::OutlinePointCount();
  double best = 1e32;
  for (int i = 1; i <= count; ++i) {
    const chart::OutlinePoint& p = chart::OutlinePath.Points[static_cast<size_t>(i)];
    float dec = p.Dec;
    float x = 0;
    float y = 0;
    astro::EquatorialToMainChart(p.Ra, dec, x, y);
    // Squared distances order the points just as well, so no root is taken.
    const double d = (double(x) - e.X) * (double(x) - e.X) + (double(y) - e.Y) * (double(y) - e.Y);
    if (d < best) {
      best = d;
      chart::OutlinePath.CurrentPoint = static_cast<float>(i);
    }
  }
}

// ---- movement ----

void MapMouseTools::MouseMove(MouseArgs& e) {
  const core::ChartState& s = core::CurrentChartState;
  if (core::HorizonViewActive == -1 && g_host != nullptr) g_host->HideStripReadout();
  // The order decides which tool gets the movement. Toolbox placing and a shown circle come before
  // the test for disabled redrawing and so work without it, while the tools after it do not.
  if (core::ToolboxPlacing == -1) {
    PlaceToolboxGhost(e);
  } else if (Overlays.Label3.Visible) {
    float ra = 0;
    float dec = 0;
    SkyOf(e.X, e.Y, ra, dec);
    puntero(ra, dec);
    EdgeApproach(e, true);
  } else if (s.PlanetariumMode == -1 || s.BackgroundImageMode == -1 || s.RedrawEnabled != -1) {
    return;
  } else if (core::RotateToolActive == -1) {
    RotatePreview(e, false);
  } else if (core::CcdRotateToolActive == -1) {
    RotatePreview(e, true);
  } else if (TargetIconDragging == -1) {
    PlaceTargetIcon(e);
  } else if (e.Button != kLeftButton || DragState == 0) {
    // Also reached with the left button held when the press began no drag.
    Hover(e);
  } else {
    Drag(e);
  }
  if (g_host != nullptr) g_host->OverlaysChanged();
}

void MapMouseTools::Hover(const MouseArgs& e) {
  float ra = 0;
  float dec = 0;
  SkyOf(e.X, e.Y, ra, dec);
  // In the all-sky view the caption carries the time and the key help in place of the pointer's
  // position.
  if (core::HorizonViewActive == -1) {
    SetCaption(QStringLiteral("[") + Controls().Text(kDateTimeBox) +
               QStringLiteral("]  [+][-] change time (N=now). Click on the borders to move. Zoom in (= click + drag "
                              "downwards) to return to normal maps"));
  } else {
    puntero(ra, dec);
  }
  EdgeApproach(e, false);
  if (g_host != nullptr && g_host->InsetVisible()) ShowInsetPointerMarker(e.X, e.Y);
}

void MapMouseTools::Drag(const MouseArgs& e) {
  Overlays.Label2Visible = false;
  Overlays.LineX.Visible = false;
  Overlays.LineY.Visible = false;
  const float d = DragLength(e.Y);
  if (e.Shift == 0) {
    QColor colour = kGreen;
    if (d >= kZoomDragLength) {
      // Y grows upwards, so dragging down makes it smaller and zooms in.
      const bool zoomIn = e.Y - chart::ClickY <= 0;
      DragState = zoomIn ? 1 : -1;
      colour = zoomIn ? kWhite : kRed;
      SetPointer(zoomIn ? MapPointer::ZoomIn : MapPointer::ZoomOut);
      const ScaleRect scale = HostScale();
      // Half the box height, as the box is centred on the press point; the width follows the
      // window's proportions.
      const float h = std::fabs(e.Y - chart::ClickY);
      const float w = std::fabs(scale.Width / scale.Height) * h;
      const float field = ReferenceField();
      // The same rule as in RecentreOrZoom, whose box height is 2 * h. On a field of 20, a drag of
      // 4 gives 8 inwards and 400 / 8 = 50 outwards.
      const float newField = zoomIn ? 2 * h : field * field / (2 * h);
      QString caption;
      // Yellow warns that releasing here opens the all-sky view instead of a wider chart.
      if (newField > kLargestChartField) {
        colour = kYellow;
        caption = kHorizonCaption;
      } else {
        caption = QStringLiteral("[Zoom ") + (zoomIn ? QStringLiteral("in") : QStringLiteral("out")) +
                  QStringLiteral(": ") + core::Format(newField, u"##0.00\u00BA") + QStringLiteral("]");
      }
      Overlays.Shape1 = OverlayBox{true, chart::ClickX - w, chart::ClickY + h, 2 * w, 2 * h, colour};
      Overlays.Label1.Caption = caption;
      Overlays.Label1.Colour = colour;
      Overlays.Label1.Left = chart::ClickX - w;
      Overlays.Label1.Top = static_cast<float>(chart::ClickY + h + CaptionSize(caption).height());
    } else {
      // Tells the release to recentre, and also takes back a zoom when the pointer returns towards
      // the press point.
      DragState = 2;
      Overlays.Shape1.Visible = false;
      Overlays.Label1.Caption = kMoveCaption;
      Overlays.Label1.Colour = kGreen;
      Overlays.Label1.Top = static_cast<float>(chart::ClickY + CaptionSize(kMoveCaption).height() / 2 +
                                               kCaptionGapPixels * DegreesPerPixel);
    }
    const float arm = kCrossArmPixels * DegreesPerPixel;
    Overlays.LineX = OverlayLine{true, chart::ClickX - arm, chart::ClickY, chart::ClickX + arm, chart::ClickY, colour};
    Overlays.LineY = OverlayLine{true, chart::ClickX, chart::ClickY + arm, chart::ClickX, chart::ClickY - arm, colour};
  } else if (e.Shift == kShiftKey || e.Shift == kAltKey || e.Shift == kCtrlAltKeys) {
    Overlays.Line1.X2 = e.X;
    Overlays.Line1.Y2 = e.Y;
    const double dx = e.X - chart::ClickX;
    const double dy = e.Y - chart::ClickY;
    float distance = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    // Up to 1 unit the flat distance on the chart is kept; beyond that the great-circle distance
    // replaces it. The factor 15 turns the right ascension difference from hours into degrees.
    if (distance > 1) {
      float ra0 = 0, dec0 = 0, ra1 = 0, dec1 = 0;
      SkyOf(chart::ClickX, chart::ClickY, ra0, dec0);
      SkyOf(e.X, e.Y, ra1, dec1);
      distance = astro::ArcCosD(astro::SinD(dec0) * astro::SinD(dec1) +
                                astro::CosD(dec0) * astro::CosD(dec1) * astro::CosD(15.0 * (ra0 - ra1)));
    }
    const QString text = PositionText(distance, PositionAngle(e.X, e.Y));
    if (e.Shift == kShiftKey) {
      DragState = d < kZoomDragLength ? 0 : 1;
      Overlays.Line1.Visible = false;
    } else {
      SetCaption(text);
    }
  }
}

// ---- rotate, frame rotation, placing, target icon, window edges ----

void MapMouseTools::RotatePreview(const MouseArgs& e, bool frame) {
  const double dx = e.X - chart::ClickX;
  const double dy = e.Y - chart::ClickY;
  const float pa = PositionAngle(e.X, e.Y);
  const QString text = PositionText(static_cast<float>(std::sqrt(dx * dx + dy * dy)), pa);
  // For the frame tool the box written here is the final value, since FrameRotateRelease computes
  // no angle of its own.
  if (frame) {
    SetCaption(kFrameCaption + text);
    Controls().SetText(kFrameAngleBox, core::Format(pa, u"##0"));
    Overlays.Line1 = OverlayLine{true, chart::ClickX, chart::ClickY, e.X, e.Y, kRed};
    core::CallHook(core::Hooks().ToolboxPanels.DrawFieldFrame, pa);
    return;
  }
  SetCaption(kRotateCaption + text);
  // The frame turns from the angle it had at the press, not from the one last shown, so repeated
  // movements do not add up.
  float frameAngle = pa + RotationAtPress;
  Controls().SetText(kFrameAngleBox, core::Format(astro::NormalizeAngle(frameAngle, 1), u"##0"));
  // The rotation box shows the rotation the release gives the chart: the
  // present rotation turned by the bearing of the pointer.
  float rotation = core::CurrentChartState.MapRotation + Bearing(e.X, e.Y);
  Controls().SetText(kRotationBox, core::Format(astro::NormalizeAngle(rotation, 1), u"##0"));
  Overlays.Line1 = OverlayLine{true, 180, 0, e.X, e.Y, kRed};
}


void MapMouseTools::PlaceToolboxGhost(const MouseArgs& e) {
  const std::optional<QRect> toolbox = core::Hooks().Program.ToolboxFrame ? core::Hooks().Program.ToolboxFrame() : std::nullopt;
  // Without a toolbox frame or a host there is nothing to measure, and the overlay keeps its last
  // place.
  if (!toolbox || g_host == nullptr) return;
  const QRect map = g_host->OuterFrame();
  const ScaleRect scale = HostScale();
  // The toolbox's share of the map window, in chart units: 200 of 800 pixels on a scale 160 wide
  // give 40. The height below needs the absolute value because the scale may run upwards.
  const float width = static_cast<float>(double(toolbox->width()) / std::max(1, map.width()) * scale.Width);
  const float height =
      static_cast<float>(std::fabs(double(toolbox->height()) / std::max(1, map.height()) * scale.Height));
  Overlays.Shape1 = OverlayBox{true, e.X, e.Y, width, height, kGreen};
  // The caption stands just above the frame, whose top edge is the pointer.
  Overlays.Label1.Left = e.X;
  Overlays.Label1.Top = static_cast<float>(e.Y + CaptionSize(Overlays.Label1.Caption).height());
  Overlays.Label2Visible = false;
  Overlays.LineX.Visible = false;
  Overlays.LineY.Visible = false;
}


// Sets only colour, caption and visibility; place and size come from PlaceToolboxGhost with the
// next movement.
void ShowToolboxPlacingFrame() {
  MapOverlays& overlays = Tools().Overlays;
  overlays.Shape1.Colour = kGreen;
  overlays.Shape1.Visible = true;
  overlays.Label1.Colour = kGreen;
  overlays.Label1.Caption = kPlacingCaption;
  overlays.Label1.Visible = true;
  if (g_host != nullptr) g_host->OverlaysChanged();
}

void MapMouseTools::PlaceTargetIcon(const MouseArgs& e) {
  OverlayBox& icon = Overlays.Image1;
  // Centres the icon with the size ShowTargetIconAt gave it.
  icon.Left = e.X - icon.Width / 2;
  icon.Top = e.Y + icon.Height / 2;
  float ra = 0;
  float dec = 0;
  SkyOf(e.X, e.Y, ra, dec);
  puntero(ra, dec);
  Controls().SetText(kTargetRaBox, core::FormatSexagesimal(ra, 10));
  Controls().SetText(kTargetDecBox, core::FormatSexagesimal(dec, 11));
  // One movement is enough to place the icon; those that follow go to the branches for hovering
  // and dragging.
  TargetIconDragging = 0;
  SetPointer(MapPointer::Normal);
  ShowToolbox();
}


// Near the left or bottom edge the toolbox comes forward, near the top or right edge the map does.
// In a corner where both apply the map's test runs last and so prevails.
void MapMouseTools::EdgeApproach(const MouseArgs& e, bool circleForm) {
  if (g_host == nullptr) return;
  const ScaleRect scale = HostScale();
  const QRect frame = g_host->OuterFrame();
  const double widthTwips = platform::PixelsToTwips(frame.width());
  const double heightTwips = platform::PixelsToTwips(frame.height());
  const double left = (e.X - scale.Left) / scale.Width * widthTwips;
  // Offset and height have the same sign, so the result counts down from the top edge: with Top
  // 75, Height -150 and 9000 twips, Y 74.5 gives 30, which is within the edge zone.
  const double top = (e.Y - scale.Top) / scale.Height * heightTwips;
  if (left < kEdgeTwips || heightTwips - top < kEdgeTwips) ShowToolbox();
  if (top < kEdgeTwips || widthTwips - left < kEdgeTwips) {
    BringMapOverToolbox(*g_host);
    // With a circle shown, the cross and the second label are left as they are.
    if (!circleForm) {
      Overlays.Label2Visible = false;
      Overlays.LineX.Visible = false;
      Overlays.LineY.Visible = false;
    }
  }
}

}  // namespace mapwin
