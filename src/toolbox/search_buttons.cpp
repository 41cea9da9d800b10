/*
 * Carries out the toolbox's tool buttons. A click arrives as an index, becomes a core::ToolButton
 * and is dispatched to one helper, after which the focus goes back to the key-capture picture. The
 * helpers change state through the control store, the shared display and chart flags, and hooks to
 * the toolbox window. The rotation tools also drive the map window through a host that may be
 * absent, so their flags and button pictures change even without it.
 */
#include "toolbox/search_buttons.h"

#include "catalog/cross_search.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/display_options.h"
#include "core/toolbox_controls.h"
#include "mapwin/map_keys.h"
#include "mapwin/map_tools.h"
#include "toolbox/cross_search_panel.h"
#include "toolbox/map_switches.h"
#include "toolbox/toolbar_commands.h"

namespace toolbox {

namespace {

using core::Controls;

QString DisplayBox(int index) { return core::ControlName(core::kDisplayChecks, index); }

constexpr int kFlipHBoxIndex = 8;
constexpr int kZenithBoxIndex = 18;
constexpr int kFlipVBoxIndex = 23;

// Goes through the hook table, so this code needs no direct link to the toolbox window.
void SendToolboxCommand(core::ToolboxCommandId command) {
  core::CallHook(core::Hooks().ToolboxWindow.ToolboxCommand, command);
}

// The map's key command with a key code; then the toolbox shows its " Main "
// tab and "View" page.
void StepCandidates(int16_t keyCode) {
  int16_t key = keyCode;
  int16_t shift = 0;
  mapwin::MapKeyCommand(key, shift);
  Controls().SetValue(core::kMainTabs, 0);
  Controls().SetValue(core::kMainInnerTabs, 0);
}

// A display box turned over: a clear box becomes ticked, any other clear.
// The window runs the box's click handling when it shows the change; the
// chart-state flag follows here as well, for callers without the window.
void ToggleDisplayBox(int index, int16_t& flag) {
  const bool tick = Controls().Value(DisplayBox(index)) == 0;
  Controls().SetValue(DisplayBox(index), tick ? 1 : 0);
  flag = tick ? 1 : 0;
}

// Clears both flips, the zenith option and both rotation angles. ApplyFields is sent last, so that
// it meets boxes, flags and MapRotation that are already zero.
void ResetOrientation() {
  core::ToolboxControlStore& c = Controls();
  core::DisplayOptions& options = core::CurrentDisplayOptions;
  for (const auto& [index, flag] : {std::pair<int, int16_t*>{kFlipHBoxIndex, &options.FlipH},
                                    std::pair<int, int16_t*>{kFlipVBoxIndex, &options.FlipV},
                                    std::pair<int, int16_t*>{kZenithBoxIndex, &options.Zenith}}) {
    // Only a ticked box changes, and so runs its click handling.
    if (c.Value(DisplayBox(index)) != 0) c.SetValue(DisplayBox(index), 0);
    *flag = 0;
  }
  c.SetText(core::kRotationBox, QStringLiteral("0"));
  c.SetText(core::kFrameAngleBox, QStringLiteral("0"));
  core::CurrentChartState.MapRotation = 0;
  SendToolboxCommand(core::ToolboxCommandId::ApplyFields);
}

// Here chosen is the index of the option to switch to: with deep sky objects on (Option10(0)) it
// is 1, so Option10(1) is set and the mode handler gets 1. The handler is called directly because
// option buttons run it only on a user's click.
void SwapPointerMode() {
  const int chosen = Controls().Value(core::kDeepSkyOption) != 0 ? 1 : 0;
  Controls().SetValue(core::kDeepSkyOption, chosen == 0 ? 1 : 0);
  Controls().SetValue(QStringLiteral("Option10(1)"), chosen == 1 ? 1 : 0);
  RightClickModeClick(chosen);
}

// A rotation tool turned on or off: the flag, the map window's pointer and
// caption, and the button's picture.
struct RotationTool {
  // Points at one of the shared tool flags: -1 is on, 0 is off. The flag outlives this struct,
  // which is built anew for each click.
  int16_t* Flag;
  core::ToolButton Button;
  mapwin::MapPointer OnPointer;
  QString OnCaption;
  QString OnPicture;
  QString OffPicture;
  bool FrameLines;
};

void ToggleRotationTool(const RotationTool& tool) {
  *tool.Flag = *tool.Flag == -1 ? 0 : -1;
  const bool on = *tool.Flag == -1;
  // Null when there is no map window; each use below tests for it.
  mapwin::MapToolHost* host = mapwin::CurrentMapToolHost();
  if (on) {
    if (host) {
      host->SetPointer(tool.OnPointer);
      host->SetCaption(tool.OnCaption);
    }
  } else {
    // Switching off hides the line drawn while dragging. The frame tool has the Line2 set to hide
    // as well; the map rotation tool leaves that set alone.
    mapwin::MapOverlays& overlays = mapwin::Tools().Overlays;
    overlays.Line1.Visible = false;
    if (tool.FrameLines) {
      for (mapwin::OverlayLine& line : overlays.Line2) line.Visible = false;
    }
    if (host) {
      host->SetCaption(kEndOfRotationCaption);
      host->SetPointer(mapwin::MapPointer::Normal);
      // Comes after the lines are hidden, so that the host is told of their final state.
      host->OverlaysChanged();
    }
  }
  // The text stored for a picture button is the name of its picture, not a caption.
  Controls().SetText(core::ControlName(QStringLiteral("Command6"), core::IndexOf(tool.Button)),
                     on ? tool.OnPicture : tool.OffPicture);
}

void ToggleHandPad() {
  // Without an open telescope port the pad stays as it is, even if it is showing.
  if (!TelescopePortOpenOrReport()) return;
  Controls().SetValue(core::kTelescopeFrame, Controls().Value(core::kTelescopeFrame) != 0 ? 0 : 1);
}

void SetTimeToNow() {
  SendToolboxCommand(core::ToolboxCommandId::TimeNow);
  // The fold label reads "<<" while the Quick Finder is deployed. Its refresh is asked for only
  // then and with tab 3 in front, and after TimeNow, so that it uses the new time.
  if (Controls().Text(core::kFoldLabel) == QLatin1String("<<") &&
      Controls().Value(core::kQuickFinderTabs) == 3) {
    core::CallHook(core::Hooks().ToolboxPanels.RefreshQuickFinder, core::kQuickFinderFollows);
  }
}

}  // namespace

// Empties the boxes only; the database ticks and any earlier results are left alone.
void ClearSearchBoxes() {
  for (int k = 0; k < catalog::kSearchBoxCount; ++k) {
    Controls().SetText(core::ControlName(core::kSearchBoxes, k), QString());
  }
}

void ToolButtonCommand(core::ToolButton button) {
  using Button = core::ToolButton;
  switch (button) {
    case Button::Proceed:
      SearchAllDatabases();
      break;
    case Button::ClearSearch:
      ClearSearchBoxes();
      break;
    case Button::PreviousCandidate:
    // The caption button and the picture button share one action, here and for the next candidate.
    case Button::PreviousCandidatePicture:
      StepCandidates(mapwin::kKeyP);
      break;
    case Button::NextCandidate:
    case Button::NextCandidatePicture:
      StepCandidates(mapwin::kKeyN);
      break;
    case Button::ResetOrientation:
      ResetOrientation();
      break;
    case Button::PointerMode:
      SwapPointerMode();
      break;
    case Button::FrameRotation:
      // The button is passed along so that the tool changes the picture of the very button that
      // was clicked.
      ToggleRotationTool({&core::CcdRotateToolActive, button, mapwin::MapPointer::Frame, kFrameRotationCaption,
                          core::kFrameToolOnPicture, core::kFrameToolOffPicture, true});
      break;
    case Button::FlipH:
      ToggleDisplayBox(kFlipHBoxIndex, core::CurrentDisplayOptions.FlipH);
      break;
    case Button::HandPad:
      ToggleHandPad();
      break;
    case Button::MapRotation:
      ToggleRotationTool({&core::RotateToolActive, button, mapwin::MapPointer::Rotate, kMapRotationCaption,
                          core::kRotateToolOnPicture, core::kRotateToolOffPicture, false});
      break;
    case Button::Print:
      // Whatever the print command meets, the click goes on to its end.
      SendToolboxCommand(core::ToolboxCommandId::Print);
      break;
    case Button::TimeNow:
      SetTimeToNow();
      break;
    case Button::FlipV:
      ToggleDisplayBox(kFlipVBoxIndex, core::CurrentDisplayOptions.FlipV);
      break;
    default:
      break;
  }
  // Reached from every case, also when a helper gave up early or the button is unknown.
  core::CallHook(core::Hooks().ToolboxWindow.FocusToolboxControl, core::kKeyPicture);
}

// The index is cast unchecked; a value that names no button falls to the default case above.
void ToolButtonCommand(int16_t index) { ToolButtonCommand(static_cast<core::ToolButton>(index)); }

}  // namespace toolbox
