// The toolbox's toolbar: the one handler ToolbarCommand(index) behind the 47
// buttons Command5(0..46), also called as a procedure by other windows. It
// zooms, pans and rotates the chart, switches the map window's navigator
// inset and object list, pops up the map window's menus and opens the
// windows that other subsystems own.
//
// The arithmetic is kept in plain functions so that it can be checked on its
// own. The commands read and write the toolbox's controls through
// core::ToolboxControls() (tabs, boxes, the focus through the FocusToolbox-
// Control hook) and reach other windows through core::Hooks(); a command
// whose target is not registered does nothing.
#pragma once

#include "core/commands.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace toolbox {

// The toolbar's buttons are named by core::ToolbarButton.
inline constexpr int16_t kToolbarButtonCount = 47;

// The "Hide toolbox" buttons, one on each tab of SSTab1.
constexpr bool IsHideButton(core::ToolbarButton button) {
  return button >= core::ToolbarButton::HideOnMainTab && button <= core::ToolbarButton::HideOnAddsTab;
}
// The tab of SSTab1 that holds a "Hide toolbox" button.
constexpr int HideButtonTab(core::ToolbarButton button) {
  return core::IndexOf(button) - core::IndexOf(core::ToolbarButton::HideOnMainTab);
}
// The chart and picture copies and their font.
constexpr bool IsCopyButton(core::ToolbarButton button) {
  return button >= core::ToolbarButton::CopyViewerColour && button <= core::ToolbarButton::CopyFont;
}

// Bounds of the zoom in and zoom out buttons (degrees); the fine zoom has none.
inline constexpr float kSmallestToolbarField = 0.5f;
inline constexpr float kLargestToolbarField = 150.0f;
inline constexpr double kZoomFactor = 1.33;
inline constexpr double kFineZoomInFactor = 0.998;
inline constexpr double kFineZoomOutFactor = 1.002;
// One press of a rotation button, degrees.
inline constexpr float kRotationStep = 0.25f;

// The caption of the clipboard viewer showing the Quick Finder's output list.
inline const QString kDeployedListCaption =
    QStringLiteral("DSO currently loaded in the Quick Finder output list - click to make a new selection");

// --- the arithmetic ---
// Zoom in: the field divided by 1.33, not below 0.5. Zoom out: multiplied by
// 1.33, not above 150. The factor is a double; the field a single.
float ZoomedInField(float field);
float ZoomedOutField(float field);
// Fine zoom: 0.998 times the field (zoom in) or 1.002 times it, unbounded.
float FineZoomedField(float field, bool zoomIn);
// Zoom swap: of the two stored fields, the one farther from the current
// field (distances rounded to single precision); equal distances take z1.
float SwappedField(float field, float z1, float z2);
// The text of the swapped field in the field box: "##0.##".
QString SwappedFieldText(float field);
// Rotation: 0.25 degrees less (clockwise button) or more, never wrapped.
float RotatedMap(float rotation, bool clockwise);

enum class PanDirection { Left, Right, Up, Down };
// The chart-plane point one map pixel (degreesPerPixel) from (markX, markY).
void PanPoint(PanDirection direction, float markX, float markY, float degreesPerPixel, float& x, float& y);
// The sky position of a chart-plane point of the current chart, the right
// ascension wrapped into 0..24 hours and the declination kept within +-90.
void PanTarget(float x, float y, float& ra, float& dec);

// --- the commands ---
// The command of a button, also called as a procedure by other windows.
void ToolbarCommand(core::ToolbarButton button);
// The click handler of Command5(index); an index outside 0..46 does nothing.
void ToolbarCommand(int16_t index);

// Whether the window, menu or command a button leads to is there: buttons
// whose target belongs to a window not registered in core::Hooks() stay
// disabled. An index outside 0..46 is never ready.
bool ToolbarTargetReady(core::ToolbarButton button);
bool ToolbarTargetReady(int16_t index);

// The view redraw of a command that changed the view: the all-sky view
// while it is showing, else the main chart.
void RedrawView();

// Whether the telescope's serial port is open (the connect button reads
// "Disconnect"); when it is not, says so in the message box of the toolbox's
// telescope commands.
bool TelescopePortOpenOrReport();

}  // namespace toolbox
