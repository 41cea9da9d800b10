/*
 * Turns clicks on the toolbox's map and viewer switches into changes of the control store, the
 * shared chart state and calls through the hooks to the map and viewer windows. Handlers that
 * depend on a tick read it from the store, so the store must hold the new value before they are
 * called. A choice of viewer mode passes through SetPreviewMode, which sets the field box and zoom
 * bar before the viewer is refreshed. The map switches change the chart state first and redraw
 * afterwards.
 */
#include "toolbox/map_switches.h"

#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/toolbox_controls.h"
#include "mapwin/map_tools.h"
#include "platform/prompts.h"

#include <algorithm>
#include <cmath>

namespace toolbox {

// SetPreviewMode writes the three flags together, so they describe one mode at a time.
PreviewControlState PreviewControls;
// Follows the markers box only while a background image file is named.
bool MarkerOptionsEnabled = true;

namespace {

using core::Controls;

bool Ticked(const QString& control) { return Controls().Value(control) != 0; }

QString Name(const char* array, int index) { return core::ControlName(QString::fromLatin1(array), index); }

const QString kNotAvailableTitle = QStringLiteral("Not available");

void FocusToolboxControl(const QString& control) {
  core::CallHook(core::Hooks().ToolboxWindow.FocusToolboxControl, control);
}

void ShowViewer() {
  core::CallHook(core::Hooks().Viewer.ShowObjectViewer, core::ViewerOption::Refresh, QString());
}

}  // namespace

void ResetMapSwitches() {
  PreviewControls = PreviewControlState{};
  MarkerOptionsEnabled = true;
}

// The index is ignored: whichever label box changed, the whole view is redrawn.
void DsoLabelClick(int /*index*/) { RedrawView(); }

void PlotCirclesClick() { RedrawView(); }

void PointerOptionClick(int index) {
  const bool ticked = Ticked(Name("Check9", index));
  if (index == kNoCaptionBox) {
    core::CallHook(core::Hooks().Map.ShowMapCaptionLabel, ticked);
  } else if (index == kTransparentCardsBox) {
    core::CallHook(core::Hooks().Map.SetTransparentCards, ticked);
  }
}

void RightClickModeClick(int option) {
  if (option != 0 && option != 1) return;
  // The picture is in place before the fields are applied, and the focus moves only after the
  // toolbox has been asked to show.
  Controls().SetText(QStringLiteral("Command6(7)"), option == 0 ? kDeepSkyPointerPicture : kStarPointerPicture);
  core::CallHook(core::Hooks().ToolboxWindow.ToolboxCommand, core::ToolboxCommandId::ApplyFields);
  core::CallHook(core::Hooks().ToolboxWindow.ShowToolbox);
  FocusToolboxControl(core::kKeyPicture);
}

void FinderOptionClick(int /*index*/) {
  core::CallHook(core::Hooks().Viewer.RenderFinderChart);
}

// Maps a field to the bar as ten times its natural logarithm, rounded and then held within the
// bar's range. Before that limit a field of 1 gives 0, and 30 gives 34.01, so 34.
int ViewerZoomBarPosition(float field) {
  // Written as a negation so that NaN is caught along with zero and negative fields, none of which
  // has a usable logarithm.
  if (!(field > 0)) return kViewerZoomBarMinimum;
  // nearbyint rounds halves to even in the default rounding mode.
  const double position = std::nearbyint(10.0 * std::log(static_cast<double>(field)));
  // Clamping comes before the conversion, so even an infinite field reaches the int as a value in
  // range.
  return static_cast<int>(std::clamp(position, double{kViewerZoomBarMinimum}, double{kViewerZoomBarMaximum}));
}

// Picture mode leaves the field box's text and the zoom bar as they were; the other two modes
// write both from their own remembered field.
void SetPreviewMode(core::ViewerMode mode) {
  using Mode = core::ViewerMode;
  if (mode < Mode::Picture || mode > Mode::Finder) return;
  core::ToolboxControlStore& c = Controls();
  // 1. What the mode enables.
  PreviewControls.ProfileEnabled = mode == Mode::Picture;
  PreviewControls.FieldBoxEnabled = mode != Mode::Picture;
  PreviewControls.ZoomBarEnabled = mode != Mode::Picture;
  // 2. The field of the mode in the field box.
  if (mode == Mode::Map) {
    c.SetText(core::kViewerFieldBox, core::GeneralNumberText(core::MapViewField).trimmed());
  } else if (mode == Mode::Finder) {
    c.SetText(core::kViewerFieldBox, core::GeneralNumberText(core::FindViewField).trimmed());
  }
  // 3. The zoom bar follows the field; its own change handling runs.
  if (mode == Mode::Finder) {
    c.SetValue(core::kViewerZoomBar, ViewerZoomBarPosition(core::FindViewField));
  } else if (mode == Mode::Map) {
    // The map field is scaled by four for the bar: 0.5 counts as 2, and 10 ln 2 = 6.93 puts the
    // bar at 7.
    c.SetValue(core::kViewerZoomBar, ViewerZoomBarPosition(4 * core::MapViewField));
  }
  // 4, 5. The viewer shows the active object with the mode's pointer.
  ShowViewer();
  core::CallHook(core::Hooks().Viewer.SetViewerPicturePointer, mode != Mode::Picture);
}

void ViewerModeOptionClick(core::ViewerMode mode) {
  // Checked here as well as in SetPreviewMode, so that a mode out of range does not reach Combo2
  // either.
  if (mode < core::ViewerMode::Picture || mode > core::ViewerMode::Finder) return;
  SetPreviewMode(mode);
  Controls().SetValue(QStringLiteral("Combo2"), core::IndexOf(mode));
}

// Works as a toggle: a release on the chosen option shows its panel, or hides it if it is already
// visible. Should both options be ticked, the object list takes precedence.
void InsetPanelRelease() {
  const bool listChosen = Ticked(core::kObjectListOption);
  const bool navigatorChosen = Ticked(core::kNavigatorOption);
  mapwin::MapToolHost* host = mapwin::CurrentMapToolHost();
  if (listChosen || navigatorChosen) {
    // This test precedes the one for the host, so the message appears even when no map host
    // exists.
    if (core::HorizonViewActive == -1) {
      const QString text = listChosen ? QStringLiteral("Deep Sky Objects in the field is only valid for normal maps")
                                      : QStringLiteral("Navigator is only valid for normal maps");
      platform::prompts().Message(text, kNotAvailableTitle, platform::Buttons::Ok);
      return;
    }
  }
  if (host == nullptr) return;
  if (listChosen) {
    // The two panels exclude each other, so the other one is hidden first whichever way this one
    // toggles.
    host->SetInsetVisible(false);
    if (host->ObjectListVisible()) {
      host->SetObjectListVisible(false);
    } else {
      // The lines are collected anew at each showing; an unset hook gives an empty list.
      const QStringList lines =
          core::Hooks().Selection.FillChartObjectList ? core::Hooks().Selection.FillChartObjectList() : QStringList();
      core::CallHook(core::Hooks().Map.ShowMapObjectList, lines);
      host->SetObjectListVisible(true);
    }
  } else if (navigatorChosen) {
    host->SetObjectListVisible(false);
    if (host->InsetVisible()) {
      host->SetInsetVisible(false);
      // The main chart's state comes back from the inset's drawing, with
      // the grid and its labels on.
      core::CurrentChartState = core::SavedChartState;
      // Has to follow the copy, which would otherwise overwrite it with the saved grid setting.
      core::CurrentChartState.EquatorialGrid = 1;
    } else {
      host->SetInsetVisible(true);
      core::CallHook(core::Hooks().Map.RedrawMainChart, core::RedrawMode::InsetShown);
    }
  }
  // The map takes the focus back even when neither option is ticked.
  host->TakeFocus();
}

void PictureOptionClick(int index) {
  const bool ticked = Ticked(Name("Check2", index));
  // Tells only that a file is named, not that it can be read.
  const bool hasPicture = !core::BackgroundImageFile.isEmpty();
  switch (index) {
    case kInverseImageBox:
    case kMoreContrastBox:
    case kFlipImageHBox:
    case kFlipImageVBox:
      ShowViewer();
      break;
    case kDoubleSizeBox:
      // Clearing the box changes nothing: the magnification stays where it is.
      if (ticked) {
        // The magnification bar's change handling shows the value and
        // refreshes the viewer.
        Controls().SetValue(QStringLiteral("HScroll1"), kDoubleMagnification);
        Controls().SetText(QStringLiteral("Text2(9)"), QString::number(kDoubleMagnification) + QStringLiteral(" %"));
        ShowViewer();
      }
      break;
    case kMarkersBox: {
      mapwin::MapOverlays& overlays = mapwin::Tools().Overlays;
      // The overlay marks are hidden on ticking and on clearing alike, and the host is told before
      // the redraw.
      for (auto& shape : overlays.Shape3) shape.Visible = false;
      for (auto& label : overlays.Label4) label.Visible = false;
      for (auto& line : overlays.Line4) line.Visible = false;
      if (mapwin::MapToolHost* host = mapwin::CurrentMapToolHost()) host->OverlaysChanged();
      if (hasPicture) MarkerOptionsEnabled = ticked;
      core::CurrentChartState.BackgroundImageMode = ticked ? -1 : 0;
      RedrawView();
      break;
    }
    case kBackimageBox: {
      const auto& setPicture = core::Hooks().Map.SetMapBackgroundPicture;
      // Starts as the tick and is replaced only by the hook's answer, so a failed load ends with
      // mode 0 although the box is ticked.
      bool shown = ticked;
      if (ticked && hasPicture) {
        // A picture that cannot be read leaves the map without one.
        if (setPicture) shown = setPicture(core::BackgroundImageFile);
      } else if (setPicture) {
        setPicture(QString());
      }
      core::CurrentChartState.BackgroundImageMode = shown ? -1 : 0;
      RedrawView();
      break;
    }
    case kBackgroundStarsBox:
      RedrawView();
      break;
    case kShowClipboardBox:
      // Only clearing the box acts here, by closing the clipboard viewer.
      if (!ticked) {
        core::CallHook(core::Hooks().Help.CloseClipboardViewer);
      }
      break;
    default:
      break;
  }
}

}  // namespace toolbox
