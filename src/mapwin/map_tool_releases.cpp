// The release half of the map's mouse tools: what the release of a button
// does for each tool (the press and the movement are in map_tools.cpp).
#include "mapwin/chart_centre.h"
#include "mapwin/map_tools.h"

#include "astro/angles.h"
#include "astro/chart_projection.h"
#include "astro/night_info.h"
#include "catalog/record_helpers.h"
#include "chart/plotted_objects.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/display_options.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_tools_internal.h"
#include "platform/twips.h"

#include <cmath>

namespace mapwin {

using namespace map_tools_internal;

namespace {

const QColor kOrange(255, 128, 0);

constexpr int kTelescopePage = 4;
constexpr int kOutlineOperations = 5;
constexpr int kReferenceOptions = 4;
// The toolbox is never placed higher than this below the top of the screen.
constexpr double kToolboxTopTwips = 500;
// The all-sky view's bands and turn zones.
constexpr float kSkyBand = 0.15f;
constexpr float kSmallestSkyField = 5.0f;
constexpr float kSkyTiltStep = 15.0f;
constexpr float kToolSkyHighest = 65.0f;
constexpr float kToolSkyLowest = -30.0f;

using core::ApplyToolboxFields;
bool ViewerVisible() { return core::CallHook(core::Hooks().Viewer.ViewerVisible); }
void ShowViewer(bool show) {
  core::CallHook(core::Hooks().Viewer.ShowViewer, show);
}

// The all-sky tilt, kept within its limits.
float ClampedSkyAltitude(float altitude) { return std::clamp(altitude, kToolSkyLowest, kToolSkyHighest); }

}  // namespace

// ---- release ----

void MapMouseTools::MouseUp(MouseArgs& e) {
  // The order of the tests is the precedence of the tools: outline editor, all-sky view, toolbox
  // placing, planetarium mode, the two rotate tools, then reference points, icon drag and plain
  // pointer. The flags tested here count as on at -1. The outline branch returns before the
  // overlays are touched, so it also skips the host's notice at the end.
  core::ChartState& s = core::CurrentChartState;
  if (OutlineEditorPage() && e.Button == kRightButton) {
    float ra = 0;
    float dec = 0;
    SkyOf(e.X, e.Y, ra, dec);
    // The first selected Option17 button gives the operation by its index, so the buttons must
    // stand in the order of core::OutlineOperation. With none selected the click just brings up
    // the toolbox.
    for (int op = 0; op < kOutlineOperations; ++op) {
      if (Selected(core::ControlName(QStringLiteral("Option17"), op))) {
        core::CallHook(core::Hooks().Map.OutlineEditorOperation, static_cast<core::OutlineOperation>(op), ra, dec);
        break;
      }
    }
    ShowToolbox();
    return;
  }
  Overlays.Line1.Visible = false;
  if (core::HorizonViewActive == -1) {
    AllSkyRelease(e);
    ShowToolbox();
  } else if (core::ToolboxPlacing == -1) {
    PlaceToolbox(e);
    ShowToolbox();
  } else {
    Overlays.LineX.Visible = false;
    Overlays.LineY.Visible = false;
    if (s.PlanetariumMode == -1) {
      ShowToolbox();
    } else if (core::RotateToolActive == -1) {
      RotateRelease(e);
    } else if (core::CcdRotateToolActive == -1) {
      FrameRotateRelease();
    } else {
      // A middle click is not used up here: it goes on to the tests below, so PointerRelease can
      // still run for the same event.
      if (e.Button == kMiddleButton && TargetIconDragging == 0) ViewerSwitch();
      if (s.BackgroundImageMode == -1 && TargetIconDragging == 0) {
        if (e.Button == kLeftButton && e.Shift == 0) SetReferencePoint(e);
        ShowToolbox();
      } else if (TargetIconDragging == -1) {
        TargetIconDragging = 0;
      } else if (s.RedrawEnabled == -1) {
        PointerRelease(e);
      }
    }
  }
  if (MapToolHost* host = CurrentMapToolHost()) host->OverlaysChanged();
}

// Works as a toggle. A viewer that is visible, or not ticked in the toolbox, is hidden and the
// toolbox takes the focus; one that is ticked but hidden is shown, or, when docked, the toolbox is
// brought to its main page instead.
void MapMouseTools::ViewerSwitch() {
  const bool docked = Selected(kDockedCheck);
  if (!Selected(kViewerCheck) || ViewerVisible()) {
    ShowViewer(false);
    ShowToolbox();
    core::CallHook(core::Hooks().ToolboxWindow.FocusToolboxControl, kMainTabs);
    if (docked) Controls().SetValue(kMainTabs, 0);
  } else if (docked) {
    ToolboxToMainPage();
    ShowToolbox();
  } else {
    ShowViewer(true);
  }
}

void MapMouseTools::PointerRelease(MouseArgs& e) {
  // While an eyepiece circle is shown, a release of whatever button counts as Shift and left
  // button, so the circle moves to the pointer. The changed values stay in the caller's arguments.
  if (Overlays.Label3.Visible) {
    e.Button = kLeftButton;
    e.Shift = kShiftKey;
  }
  if (e.Shift == kCtrlKey) {
    if (!Selected(kViewerMapOption)) Controls().SetValue(kViewerMapOption, 1);
    float ra = 0;
    float dec = 0;
    SkyOf(e.X, e.Y, ra, dec);
    core::CallHook(core::Hooks().Viewer.RenderMapView, ra, dec);
  } else if (e.Button != kLeftButton || (DragState == 0 && CircleShownAtPress != -1)) {
    if (e.Button == kRightButton) {
      Identify(e);
    } else if (e.Button == kMiddleButton) {
      if (MapToolHost* host = CurrentMapToolHost()) host->TakeFocus();
      return;
    }
  } else if (e.Shift == 0) {
    RecentreOrZoom(e);
    // RecentreOrZoom has by then hidden the overlays and shown the toolbox itself; finishing here
    // as well could bring the viewer up over the sky view.
    if (core::HorizonViewActive == -1) return;  // the map entered the all-sky view
  } else if (e.Shift == kShiftKey) {
    EyepieceCircle(e);
  }
  FinishPointerRelease(e);
}

void MapMouseTools::FinishPointerRelease(const MouseArgs& e) {
  SetPointer(MapPointer::Normal);
  Overlays.Shape1.Visible = false;
  Overlays.Label1.Visible = false;
  Overlays.Line1.Visible = false;
  // The right button identifies an object, and its result must not be covered by the toolbox or
  // the viewer, which the lines below would bring up.
  if (e.Button == kRightButton) return;
  const bool viewer = Selected(kViewerCheck);
  const bool docked = Selected(kDockedCheck);
  if (viewer && docked) {
    ToolboxToMainPage();
    ShowToolbox();
    const bool linkOpen = core::CallHook(core::Hooks().Telescope.TelescopeLinkOpen);
    if (linkOpen && Selected(kKeepFrameCheck)) {
      Controls().SetValue(kMainTabs, kTelescopePage);
      Controls().SetValue(kTelescopeTabs, 0);
      ShowToolbox();
    }
  } else if (viewer) {
    ShowViewer(true);
  } else {
    ShowToolbox();
  }
}

// Stores the pointer as both the click point and the chart's mark, then hands over to the object
// selection or looks up the nearest star. For a star, e.X and e.Y are overwritten with the star's
// own chart position, so the tip gets that place and not the pointer's.
void MapMouseTools::Identify(MouseArgs& e) {
  core::ChartState& s = core::CurrentChartState;
  chart::ClickX = s.MarkX = e.X;
  chart::ClickY = s.MarkY = e.Y;
  if (Selected(kDeepSkyOption)) {
    core::CallHook(core::Hooks().Selection.SelectChartObject, core::PickMode::Nearest);
  } else {
    float ra = 0;
    float dec = 0;
    SkyOf(chart::ClickX, chart::ClickY, ra, dec);
    float starRa = 0, starDec = 0, starMag = 0;
    QString colourText;
    float searchDec = dec;
    catalog::FindNearestStar(ra, searchDec, starRa, starDec, starMag, colourText);
    // The projection gets a copy, so that starDec reaches the tip as the search returned it.
    float projectedDec = starDec;
    astro::EquatorialToMainChart(starRa, projectedDec, e.X, e.Y);
    core::CallHook(core::Hooks().Selection.ShowStarTip, ra, dec, e.X, e.Y, starRa, starDec, starMag, colourText);
  }
  Overlays.Line1.Visible = false;
  if (core::CallHook(core::Hooks().Telescope.TelescopeLinkOpen)) {
    Controls().SetValue(kTargetPointCheck, 0);
  }
}

// Works from the press point, not from where the button was released. A drag of at least
// kZoomDragLength zooms there, inwards with DragState 1 and outwards otherwise; a shorter one, or
// DragState 2, only recentres the chart.
void MapMouseTools::RecentreOrZoom(const MouseArgs& e) {
  core::ChartState& s = core::CurrentChartState;
  float ra = 0;
  float dec = 0;
  SkyOf(chart::ClickX, chart::ClickY, ra, dec);
  const float d = DragLength(e.Y);
  if (d >= kZoomDragLength && DragState != 2) {
    // The zoom box's centre is the new centre, a place with no object.
    MoveChartCentre(ra, dec);
    const float boxHeight = Overlays.Shape1.Height;
    const float field = ReferenceField();
    // The box drawn by Drag sets the field. With a field of 20 degrees and a box 8 high, zooming
    // in gives 8 and zooming out 20 * 20 / 8 = 50. A box without height would divide by zero, so
    // it counts as twice the largest field, which leads into the all-sky view.
    float newField = DragState == 1 ? boxHeight : (boxHeight > 0 ? field * field / boxHeight : kLargestChartField * 2);
    newField = std::max(newField, kSmallestChartField);
    s.FieldOfView = newField;
    // Beyond the largest field the chart gives way to the all-sky view. The flag must be set
    // before the second test of it below, which draws that view instead of the chart.
    if (s.FieldOfView > kLargestChartField) {
      s.FieldOfView = kLargestChartField;
      core::HorizonViewActive = -1;
      core::SavedChartState = s;
      core::LastDrawnChartState = s;
    }
    SetZoomedField(s.FieldOfView);
    Overlays.Shape1.Visible = false;
    Overlays.Label1.Visible = false;
    s.DsoLevel = 0;
    s.StarLimit = 0;
    if (core::HorizonViewActive == -1) {
      PrepareMapForSkyView();
      // The copies are taken again so that they also hold the two levels zeroed since the first
      // ones.
      core::SavedChartState = s;
      core::LastDrawnChartState = s;
      s.FieldOfView = kLargestChartField;
      Controls().SetText(kFieldBox, QStringLiteral("150"));
      astro::ComputeNightInfo(0);
      core::CallHook(core::Hooks().SkyView.DrawHorizonView);
      ShowToolbox();
      return;
    }
    RedrawMainChart();
    DragState = -1;
    return;
  }
  // A recentring click. The information card is hidden rather than moved
  // off the view.
  Overlays.Label1.Caption = kMoveCaption;
  Overlays.Label1.Colour = kGreen;
  s.MarkX = chart::ClickX;
  s.MarkY = chart::ClickY;
  Overlays.Label2Visible = false;
  MoveChartCentre(ra, dec);
  Overlays.Shape1.Visible = false;
  Overlays.Label1.Visible = false;
  // The drag is closed before the redraw, and the chart's centre must already be moved, since
  // RedrawMainChart draws from the current state.
  DragState = -1;
  RedrawMainChart();
  if (Selected(kViewerMapOption) || Selected(kViewerFindOption)) {
    core::CallHook(core::Hooks().Viewer.RenderMapView, ra, dec);
  }
}

void MapMouseTools::EyepieceCircle(const MouseArgs& e) {
  chart::ClickX = e.X;
  chart::ClickY = e.Y;
  float r = 0;
  QString caption;
  // With no binoculars selected and no magnification line there is no circle to draw; the click
  // point has moved all the same.
  if (!EyepieceCircleOf(r, caption)) return;
  PlaceEyepieceCircle(e.X, e.Y, r, caption);
  ShowFieldFrameControls(true);
  core::CallHook(core::Hooks().ToolboxPanels.DrawFieldFrame, core::ParseNumber(Controls().Text(kRotationBox)));
}

// A plain left release either zooms back to a normal chart or, after a short drag, turns or tilts
// the sky view. Other buttons, held keys and a release without a drag are ignored.
void MapMouseTools::AllSkyRelease(const MouseArgs& e) {
  core::ChartState& s = core::CurrentChartState;
  if (e.Button != kLeftButton || e.Shift != 0 || DragState == 0) return;
  const float d = DragLength(e.Y);
  if (d < kZoomDragLength) DragState = 2;
  Overlays.Shape1.Visible = false;
  Overlays.Label1.Visible = false;
  Overlays.Label2Visible = false;
  Overlays.LineX.Visible = false;
  Overlays.LineY.Visible = false;
  Overlays.Line1.Visible = false;
  const float field = ReferenceField();
  if (field > 2 && (DragState == 1 || DragState == -1)) {
    // Hiding the box above changed only its Visible flag, so the height of the drag can still be
    // read here.
    const float boxHeight = Overlays.Shape1.Height;
    float newField = DragState == 1 ? boxHeight : (boxHeight > 0 ? field * field / boxHeight : kLargestChartField);
    s.FieldOfView = std::clamp(newField, kSmallestSkyField, kLargestChartField);
    // The clamp returns the limit itself, so this exact comparison holds. A field at the limit
    // means the all-sky view stays, and nothing is redrawn.
    if (s.FieldOfView == kLargestChartField) {
      SetPointer(MapPointer::Normal);
      return;
    }
    SetZoomedField(s.FieldOfView);
    // Both start at the present centre, so a hook that sets neither of them leaves the chart where
    // it was.
    float ra = s.CentreRA;
    float dec = s.CentreDec;
    core::CallHook(core::Hooks().SkyView.NearestHorizonObject, chart::ClickX, chart::ClickY, ra, dec);
    MoveChartCentre(ra, dec);
    // This must follow the move of the centre, because it limits the new declination and sets up
    // the projection from it.
    SetProjectionCentre();
    s.DsoLevel = 0;
    s.StarLimit = 0;
    ToolboxToMainPage();
    s.MarkX = 180;
    s.MarkY = 0;
    core::LastDrawnChartState = s;
    core::SavedChartState = s;
    RedrawMainChart();
    DragState = 0;
  } else {
    const ScaleRect scale = HostScale();
    // The scale's height is negative where Y grows upwards, which makes top the larger value. With
    // Top 75 and Height -150 the edges are 75 - 22.5 = 52.5 and 75 - 127.5 = -52.5. Between them a
    // click turns the view; above or below it tilts.
    const float top = scale.Top + kSkyBand * scale.Height;
    const float bottom = scale.Top + (1 - kSkyBand) * scale.Height;
    if (e.Y >= bottom && e.Y <= top) {
      // X is 0 in the middle of this view. From left to right the four zones turn by +90, +45, -45
      // and -90 degrees, so a click farther out turns more.
      float step = -90;
      if (e.X < -50) {
        step = 90;
      } else if (e.X < 0) {
        step = 45;
      } else if (e.X < 50) {
        step = -45;
      }
      float azimuth = core::HorizonAzimuth + step;
      core::HorizonAzimuth = astro::NormalizeAngle(azimuth, 1);
    } else if (e.Y > top) {
      // The altitude falls for a click in the upper band and rises for one in the lower, in steps
      // of 15 within -30 to 65: from 60 a rise stops at 65, not 75.
      core::HorizonAltitude = ClampedSkyAltitude(core::HorizonAltitude - kSkyTiltStep);
    } else {
      core::HorizonAltitude = ClampedSkyAltitude(core::HorizonAltitude + kSkyTiltStep);
    }
    core::CallHook(core::Hooks().SkyView.DrawHorizonView);
  }
  SetPointer(MapPointer::Normal);
}

// ---- rotate, frame rotation, placing, reference points ----

void MapMouseTools::RotateRelease(const MouseArgs& e) {
  core::ChartState& s = core::CurrentChartState;
  // The Zenith option is switched off in the toolbox and in the display options together, so that
  // the two agree.
  Controls().SetValue(kZenithCheck, 0);
  core::CurrentDisplayOptions.Zenith = 0;
  // The bearing is added to the rotation in force, the same sum RotatePreview shows: 30 degrees
  // and a bearing of 45 give 75.
  float rotation = s.MapRotation + Bearing(e.X, e.Y);
  s.MapRotation = astro::NormalizeAngle(rotation, 1);
  Controls().SetText(kRotationBox, core::Format(s.MapRotation, u"##0"));
  core::RotateToolActive = 0;
  SetCaption(QStringLiteral("(End of rotation)"));
  Overlays.Line1.Visible = false;
  SetPointer(MapPointer::Normal);
  Controls().SetText(core::kMapRotationButton, core::kRotateToolOffPicture);
  // The rotation, its box and the button are written first, so that whatever this call takes from
  // them is already the new state.
  ApplyToolboxFields();
  ToolboxToMainPage();
  ShowToolbox();
}

// Ends the tool without computing an angle: the last RotatePreview has already written it to the
// frame angle box. The four frame lines are hidden at the end.
void MapMouseTools::FrameRotateRelease() {
  SetCaption(QStringLiteral("(End of CCD rotation)"));
  Overlays.Line1.Visible = false;
  SetPointer(MapPointer::Normal);
  core::CcdRotateToolActive = 0;
  Controls().SetText(core::kFrameRotationButton, core::kFrameToolOffPicture);
  ApplyToolboxFields();
  ToolboxToMainPage();
  ShowToolbox();
  for (OverlayLine& line : Overlays.Line2) line.Visible = false;
}

void MapMouseTools::PlaceToolbox(const MouseArgs& e) {
  MapToolHost* host = CurrentMapToolHost();
  if (host != nullptr && core::Hooks().Program.MoveToolbox) {
    const QRect map = host->OuterFrame();
    const ScaleRect scale = HostScale();
    // Turns chart units into a share of the window and then into screen pixels. With Left 100,
    // Width 160 and a window 800 wide at 200, X 180 gives 80 * 800 / 160 + 200 = 600.
    const int left = static_cast<int>(std::lround((e.X - scale.Left) * map.width() / scale.Width + map.left()));
    int top = static_cast<int>(std::lround((e.Y - scale.Top) * map.height() / scale.Height + map.top()));
    top = std::max(top, static_cast<int>(std::lround(platform::TwipsToPixels(kToolboxTopTwips))));
    core::Hooks().Program.MoveToolbox(left, top);
  }
  // Placing ends here even when there is no host or hook to move the toolbox; otherwise later
  // events would stay caught in this mode.
  Overlays.Shape1.Visible = false;
  Overlays.Label1.Caption.clear();
  Overlays.Label1.Visible = false;
  core::ToolboxPlacing = 0;
}

void MapMouseTools::SetReferencePoint(const MouseArgs& e) {
  // With none of the Option6 buttons selected the click sets point 0. Points 0 and 1 form the
  // first pair, 2 and 3 the second.
  int i = 0;
  for (int option = 0; option < kReferenceOptions; ++option) {
    if (Selected(core::ControlName(QStringLiteral("Option6"), option))) {
      i = option;
      break;
    }
  }
  ReferencePoints[static_cast<size_t>(i)] = ReferencePoint{e.X, e.Y, -1};
  const OverlayBox& first = Overlays.Shape3[0];
  OverlayBox& marker = Overlays.Shape3[static_cast<size_t>(i)];
  // Marker and label offsets use the size of the first marker for all four points. Y grows
  // upwards, so the top edge lies half a height above the click.
  marker.Left = e.X - first.Width / 2;
  marker.Top = e.Y + first.Height / 2;
  marker.Colour = i < 2 ? kOrange : kGreen;
  marker.Visible = true;
  OverlayLabel& label = Overlays.Label4[static_cast<size_t>(i)];
  static const std::array<QString, 4> kCaptions = {QStringLiteral("Atlas-1"), QStringLiteral("Photo-1"),
                                                   QStringLiteral("Atlas-2"), QStringLiteral("Photo-2")};
  label.Caption = kCaptions[static_cast<size_t>(i)];
  label.Colour = marker.Colour;
  label.Left = e.X + first.Width;
  label.Top = e.Y + first.Height / 2;
  label.Visible = true;
  // Draws the line between the two points of a pair once both are set. The lambda captures nothing
  // and so reaches the overlays through the shared Tools() instance.
  const auto linkPair = [](int pair) {
    const ReferencePoint& a = ReferencePoints[static_cast<size_t>(2 * pair)];
    const ReferencePoint& b = ReferencePoints[static_cast<size_t>(2 * pair + 1)];
    if (a.Set == -1 && b.Set == -1) {
      Tools().Overlays.Line4[static_cast<size_t>(pair)] =
          OverlayLine{true, a.X, a.Y, b.X, b.Y, pair == 0 ? kOrange : kGreen};
      return true;
    }
    return false;
  };
  const bool firstPair = linkPair(0);
  const bool secondPair = linkPair(1);
  // One complete pair is enough for Command2(11); Command2(22) needs both.
  if (firstPair && secondPair) Controls().SetValue(QStringLiteral("Command2(22)"), 1);
  if (firstPair || secondPair) Controls().SetValue(QStringLiteral("Command2(11)"), 1);
}

}  // namespace mapwin
