/*
 * Carries out the toolbar's buttons. ToolbarCommand picks a command by button; the zoom, pan and
 * rotation commands change core::CurrentChartState with the help of the plain arithmetic
 * functions, then either call RedrawView directly or write the new value into its toolbox box and
 * call ApplyToolboxFields. Other buttons go straight to a hook that opens a menu or a window.
 * ToolbarTargetReady is the counterpart of this dispatch and tells the toolbar whether the hooks
 * it checks for a button are registered. HorizonViewActive counts as set only at -1.
 */
#include "toolbox/toolbar_commands.h"

#include "astro/angles.h"
#include "astro/chart_projection.h"
#include "chart/plotted_objects.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/toolbox_controls.h"
#include "core/typed_boxes.h"
#include "mapwin/chart_centre.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_keys.h"
#include "mapwin/map_tools.h"
#include "mapwin/map_view.h"
#include "platform/prompts.h"
#include "toolbox/quick_finder_lists.h"

#include <algorithm>
#include <cmath>

namespace toolbox {

namespace {

using core::kConnectButton;
using core::kFieldBox;
using core::kInfoTabs;
using core::kKeyPicture;
using core::kMainTabs;
using core::kNavigatorOption;
using core::kObjectListOption;
using core::kOutputList;
using core::kPortOpenCaption;
using core::kRotationBox;
using core::kSwapFieldBox1;
using core::kSwapFieldBox2;
using core::kTargetPointCheck;
using core::kZenithCheck;

// Tab pages are counted from 0; 7 is the page with the fine zoom and rotation buttons, which those
// commands bring back to the front when they finish.
constexpr int kAddsTabPage = 7;
constexpr int kInfoTabPage = 1;
constexpr int kDayPlotTab = 2;
// Makes NormalizeAngle wrap into 0..24 hours; right ascension is in hours here while declination
// is in degrees.
constexpr int kHoursMode = 2;
constexpr float kRightAngle = 90.0f;

using core::Controls;
using core::Hooks;

using core::CallHook;

void Focus(const QString& control) { CallHook(Hooks().ToolboxWindow.FocusToolboxControl, control); }
using core::ShowToolbox;
using core::ApplyToolboxFields;
void PopUp(const char* menu) { CallHook(Hooks().Map.PopUpMapMenu, QString::fromLatin1(menu)); }

void Refuse(const QString& text) {
  platform::prompts().Message(text, QStringLiteral("Not available"), platform::Buttons::Ok);
}

// The map window's outer height in pixels; 0 when there is no map window.
int MapHeightPixels() {
  const mapwin::MapView* view = mapwin::CurrentMapView();
  return view != nullptr ? view->OuterSize().height() : 0;
}

void ZoomStep(bool zoomIn) {
  Focus(kMainTabs);
  float& field = core::CurrentChartState.FieldOfView;
  // In thousandths, as the field box (written by the redraw) shows it.
  field = mapwin::ZoomedFieldAsShown(zoomIn ? ZoomedInField(field) : ZoomedOutField(field));
  RedrawView();
}

void FineZoom(bool zoomIn) {
  Focus(kMainTabs);
  float& field = core::CurrentChartState.FieldOfView;
  // The field box takes no field beyond the chart's narrowest and widest.
  field = std::clamp(FineZoomedField(field, zoomIn), core::kNarrowestChartField, core::kWidestChartField);
  // The box has to hold the new field before ApplyToolboxFields runs, or the fields would be
  // applied with the old one.
  Controls().SetText(kFieldBox, core::GeneralNumberText(field));
  ApplyToolboxFields();
  Controls().SetValue(kMainTabs, kAddsTabPage);
}

void ZoomSwap() {
  core::ChartState& s = core::CurrentChartState;
  const float z1 = core::ParseNumber(Controls().Text(kSwapFieldBox1));
  const float z2 = core::ParseNumber(Controls().Text(kSwapFieldBox2));
  s.FieldOfView = SwappedField(s.FieldOfView, z1, z2);
  s.DsoLevel = 0;
  Controls().SetText(kFieldBox, SwappedFieldText(s.FieldOfView));
  ApplyToolboxFields();
  Focus(kMainTabs);
}

void Pan(PanDirection direction) {
  Focus(kMainTabs);
  core::ChartState& s = core::CurrentChartState;
  const int height = MapHeightPixels();
  // Without a map window there is no pixel to step by.
  if (height <= 0) return;
  // The field spans the window's height: 10 degrees over 800 pixels make 0.0125 degrees a pixel.
  // The return above also keeps a zero height out of this division.
  const float degreesPerPixel = s.FieldOfView / static_cast<float>(height);
  PanPoint(direction, s.MarkX, s.MarkY, degreesPerPixel, chart::ClickX, chart::ClickY);
  float ra = 0;
  float dec = 0;
  // Uses the old centre for the projection, so it has to come before MoveChartCentre.
  PanTarget(chart::ClickX, chart::ClickY, ra, dec);
  mapwin::MoveChartCentre(ra, dec);
  // The next press steps from here unless something else moves the mark, as PanPoint starts at it.
  s.MarkX = 180;
  s.MarkY = 0;
  RedrawView();
}

void Rotate(bool clockwise) {
  Focus(kMainTabs);
  // Unticking the zenith box runs its own handling when it was ticked.
  Controls().SetValue(kZenithCheck, 0);
  // Read after the zenith box is cleared, so the step starts from the rotation that its handling
  // left.
  float& rotation = core::CurrentChartState.MapRotation;
  rotation = RotatedMap(rotation, clockwise);
  Controls().SetText(kRotationBox, core::GeneralNumberText(rotation));
  ApplyToolboxFields();
  Controls().SetValue(kMainTabs, kAddsTabPage);
}

void Maximise() {
  Focus(kMainTabs);
  core::CurrentChartState.LayoutReady = -1;
  CallHook(Hooks().Program.SwitchMapWindowMaximized);
  ShowToolbox();
}

// Brings the map over the toolbox instead of calling hide() on it; toolbox_access.cpp has another
// function of this name that does. Without a map window, or with it disabled, nothing happens, not
// even the focus change.
void HideToolbox() {
  mapwin::MapToolHost* map = mapwin::CurrentMapToolHost();
  if (map == nullptr || !map->Enabled()) return;
  Focus(kMainTabs);
  mapwin::BringMapOverToolbox(*map);
  map->TakeFocus();
}

// Acts as the A key of the map with a shift state of 0, so button and key share one command.
void AddToObservingList() {
  Focus(kMainTabs);
  int16_t key = mapwin::kKeyA;
  int16_t shift = 0;
  mapwin::MapKeyCommand(key, shift);
  RedrawView();
}

void SelectPanelOption(const QString& selected, const QString& other) {
  Controls().SetValue(other, 0);
  Controls().SetValue(selected, 1);
}

void EndPanelCommand() {
  ShowToolbox();
  Focus(kKeyPicture);
}

// Toggles the inset. The horizon view is refused before anything changes; without a map window the
// options and the focus still change.
void Navigator() {
  if (core::HorizonViewActive == -1) {
    Refuse(QStringLiteral("Navigator is only valid for normal maps"));
    return;
  }
  mapwin::MapToolHost* map = mapwin::CurrentMapToolHost();
  if (map != nullptr) map->HidePointerMarks();
  // The option of the other panel: the pair mirrors the last toolbar use
  // crosswise.
  SelectPanelOption(kObjectListOption, kNavigatorOption);
  if (map != nullptr) {
    if (!map->InsetVisible()) {
      if (map->ObjectListVisible()) map->SetObjectListVisible(false);
      map->SetInsetVisible(true);
      CallHook(Hooks().Map.RedrawMainChart, core::RedrawMode::InsetShown);
    } else {
      map->SetInsetVisible(false);
      // The inset's drawing kept the main chart's state aside.
      core::CurrentChartState = core::SavedChartState;
      // Has to follow the restore, which overwrites the whole state including this field. Changes
      // made to the current state since it was put aside are dropped by the same copy.
      core::CurrentChartState.EquatorialGrid = 1;
    }
  }
  EndPanelCommand();
}

void ObjectList() {
  if (core::HorizonViewActive == -1) {
    Refuse(QStringLiteral("Deep Sky Objects in the field is only valid for normal maps"));
    return;
  }
  SelectPanelOption(kNavigatorOption, kObjectListOption);
  if (mapwin::MapToolHost* map = mapwin::CurrentMapToolHost()) {
    map->SetInsetVisible(false);
    if (!map->ObjectListVisible()) {
      map->SetObjectListLines(core::CallHook(Hooks().Selection.FillChartObjectList));
      map->SetObjectListVisible(true);
    } else {
      map->SetObjectListVisible(false);
    }
  }
  EndPanelCommand();
}

// Works in two presses: the first ticks the target box, the second finds it at 1 and sends the
// slew. With the port closed only the message appears, but the focus goes to the key picture
// either way.
void Telescope() {
  if (TelescopePortOpenOrReport()) {
    if (Controls().Value(kTargetPointCheck) == 1) {
      CallHook(Hooks().Telescope.TelescopeCommand, core::TelescopeCommandId::Slew);
    } else {
      // Ticking the box runs its handling: the target icon on the chart.
      Controls().SetValue(kTargetPointCheck, 1);
    }
  }
  Focus(kKeyPicture);
}

void DayPlot() {
  CallHook(Hooks().TimePlots.ShowHorizontalEphemeris, core::EphemerisMode::DayPlot);
  Controls().SetValue(kMainTabs, kInfoTabPage);
  Controls().SetValue(kInfoTabs, kDayPlotTab);
  ShowToolbox();
}

void DeployOutputList() {
  const QStringList lines = Controls().Lines(kOutputList);
  int selected = Controls().Value(kOutputList);
  // With 5 lines, 0 to 4 pass; 5, or any value for an empty list, becomes -1, no selection.
  if (selected < 0 || selected >= lines.size()) selected = -1;
  CallHook(Hooks().Help.ShowClipboardList, lines, selected, kDeployedListCaption);
}

}  // namespace

float ZoomedInField(float field) {
  const auto zoomed = static_cast<float>(static_cast<double>(field) / kZoomFactor);
  // From 0.6 degrees the division gives 0.451, so the result is held at 0.5.
  return std::max(zoomed, kSmallestToolbarField);
}

float ZoomedOutField(float field) {
  const auto zoomed = static_cast<float>(static_cast<double>(field) * kZoomFactor);
  // 120 degrees would become 159.6 and are held at 150.
  return std::min(zoomed, kLargestToolbarField);
}

float FineZoomedField(float field, bool zoomIn) {
  // The two factors are not exact inverses: 10 goes in to 9.98 and back out to 9.99996.
  return static_cast<float>(static_cast<double>(field) * (zoomIn ? kFineZoomInFactor : kFineZoomOutFactor));
}

float SwappedField(float field, float z1, float z2) {
  const auto d1 = static_cast<float>(std::fabs(static_cast<double>(field) - z1));
  const auto d2 = static_cast<float>(std::fabs(static_cast<double>(field) - z2));
  // With 2 and 20 stored, a field of 2 is 0 and 18 away and gives 20; the next press gives 2. At
  // 11 both are 9 away and the strict comparison picks z1.
  return d2 > d1 ? z2 : z1;
}

QString SwappedFieldText(float field) { return core::Format(field, u"##0.##"); }

float RotatedMap(float rotation, bool clockwise) {
  // A quarter is exact in binary, so repeated presses from a round angle build up no rounding
  // error. Clockwise from 0 gives -0.25.
  return clockwise ? rotation - kRotationStep : rotation + kRotationStep;
}

// Changes one coordinate and copies the other. y grows upwards, unlike rows of screen pixels: at
// 0.0125 degrees a pixel, Up from y = 0 gives 0.0125.
void PanPoint(PanDirection direction, float markX, float markY, float degreesPerPixel, float& x, float& y) {
  x = markX;
  y = markY;
  switch (direction) {
    case PanDirection::Left: x -= degreesPerPixel; break;
    case PanDirection::Right: x += degreesPerPixel; break;
    case PanDirection::Up: y += degreesPerPixel; break;
    case PanDirection::Down: y -= degreesPerPixel; break;
  }
}

void PanTarget(float x, float y, float& ra, float& dec) {
  const core::ChartState& s = core::CurrentChartState;
  ra = s.CentreRA;
  dec = s.CentreDec;
  astro::ChartToEquatorial(x, y, ra, dec, s);
  astro::NormalizeAngle(ra, kHoursMode);
  dec = std::clamp(dec, -kRightAngle, kRightAngle);
}

void RedrawView() {
  if (core::HorizonViewActive == -1) {
    CallHook(Hooks().SkyView.DrawHorizonView);
  } else {
    CallHook(Hooks().Map.RedrawMainChart, core::RedrawMode::Normal);
  }
}

bool TelescopePortOpenOrReport() {
  // The button's caption serves as the record of the port's state, so its text and
  // kPortOpenCaption have to change together.
  if (Controls().Text(kConnectButton) == kPortOpenCaption) return true;
  platform::prompts().Message(QStringLiteral("The serial port should be activated first (LX200 tab)"),
                              QStringLiteral("Port is closed"), platform::Buttons::Ok);
  return false;
}

void ToolbarCommand(core::ToolbarButton button) {
  using Button = core::ToolbarButton;
  const core::AppHooks& hooks = Hooks();
  switch (button) {
    case Button::AddToList: AddToObservingList(); break;
    case Button::ZoomSwap: ZoomSwap(); break;
    case Button::PanLeft: Pan(PanDirection::Left); break;
    case Button::PanRight: Pan(PanDirection::Right); break;
    case Button::PanUp: Pan(PanDirection::Up); break;
    case Button::PanDown: Pan(PanDirection::Down); break;
    case Button::ZoomMenu: PopUp("Zoom_Change"); break;
    case Button::RotateClockwise: Rotate(true); break;
    case Button::RotateAnticlockwise: Rotate(false); break;
    case Button::ZoomIn: ZoomStep(true); break;
    case Button::ZoomOut: ZoomStep(false); break;
    case Button::DocumentsMenu: PopUp("RTF_Help_Root"); break;
    case Button::HelpReader: CallHook(hooks.Help.ShowHelp); break;
    case Button::PictureMenu:
      // The image search runs first, so it is done when the menu opens.
      CallHook(hooks.Viewer.FindObjectImages, QString());
      PopUp("Load_Image_Root");
      break;
    case Button::Close:
      Focus(kMainTabs);
      CallHook(hooks.Program.CloseToolbox);
      break;
    case Button::Maximise: Maximise(); break;
    case Button::Notebook: CallHook(hooks.Help.OpenNotebook); break;
    case Button::Telescope: Telescope(); break;
    case Button::ObservingList: CallHook(hooks.Planner.ShowObservingList); break;
    case Button::DayPlot: DayPlot(); break;
    case Button::StarNumberMenu: PopUp("ML_offset_Change"); break;
    case Button::Navigator: Navigator(); break;
    case Button::StarSizeMenu: PopUp("roffset_change"); break;
    case Button::ContrastMenu: PopUp("contrast_change"); break;
    case Button::DsoLevelMenu: PopUp("DSO_level_change"); break;
    case Button::ObjectList: ObjectList(); break;
    case Button::FineZoomIn: FineZoom(true); break;
    case Button::FineZoomOut: FineZoom(false); break;
    // Outside the range that IsCopyButton tests, yet served by the same hook, which is passed the
    // button to tell the requests apart.
    case Button::LabelFont: CallHook(hooks.Viewer.ChartCopyCommand, button); break;
    case Button::OutputGoTo: GoToListedObject(core::ListSource::OutputList); break;
    case Button::TargetGoTo: GoToListedObject(core::ListSource::TargetList); break;
    case Button::DeployOutput: DeployOutputList(); break;
    case Button::CentreBinary: CallHook(hooks.SolarSystem.CenterMapOnBinary); break;
    case Button::BinaryEphemeris: CallHook(hooks.SolarSystem.ListBinaryEphemeris); break;
    default:
      // Hide and copy buttons are runs of neighbouring values, tested as ranges. A value in
      // neither, such as 47 or -1, falls out and does nothing.
      if (IsHideButton(button)) {
        HideToolbox();
      } else if (IsCopyButton(button)) {
        CallHook(hooks.Viewer.ChartCopyCommand, button);
      }
      break;
  }
}

void ToolbarCommand(int16_t index) { ToolbarCommand(static_cast<core::ToolbarButton>(index)); }

// Goes with the switch in ToolbarCommand: a command that comes to depend on another hook needs its
// case here changed as well, or its button stays enabled without its target.
bool ToolbarTargetReady(core::ToolbarButton button) {
  using Button = core::ToolbarButton;
  const core::AppHooks& h = Hooks();
  switch (button) {
    case Button::ZoomMenu:
    case Button::DocumentsMenu:
    case Button::StarNumberMenu:
    case Button::StarSizeMenu:
    case Button::ContrastMenu:
    case Button::DsoLevelMenu: return static_cast<bool>(h.Map.PopUpMapMenu);
    // The command calls both hooks, so both must be there.
    case Button::PictureMenu: return h.Map.PopUpMapMenu && h.Viewer.FindObjectImages;
    case Button::HelpReader: return static_cast<bool>(h.Help.ShowHelp);
    case Button::Close: return static_cast<bool>(h.Program.CloseToolbox);
    case Button::Maximise: return static_cast<bool>(h.Program.SwitchMapWindowMaximized);
    case Button::Notebook: return static_cast<bool>(h.Help.OpenNotebook);
    case Button::ObservingList: return static_cast<bool>(h.Planner.ShowObservingList);
    case Button::DayPlot: return static_cast<bool>(h.TimePlots.ShowHorizontalEphemeris);
    case Button::LabelFont: return static_cast<bool>(h.Viewer.ChartCopyCommand);
    case Button::DeployOutput: return static_cast<bool>(h.Help.ShowClipboardList);
    case Button::CentreBinary: return static_cast<bool>(h.SolarSystem.CenterMapOnBinary);
    case Button::BinaryEphemeris: return static_cast<bool>(h.SolarSystem.ListBinaryEphemeris);
    default:
      if (IsCopyButton(button)) return static_cast<bool>(h.Viewer.ChartCopyCommand);
      // Buttons without a case above, such as zoom and pan, are ready by number alone: 0 to 46
      // pass, -1 and 47 fail.
      return core::IndexOf(button) >= 0 && core::IndexOf(button) < kToolbarButtonCount;
  }
}

bool ToolbarTargetReady(int16_t index) { return ToolbarTargetReady(static_cast<core::ToolbarButton>(index)); }

}  // namespace toolbox
