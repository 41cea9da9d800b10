// The toolbox's side of the visibility prediction: the magnification list
// List7 built from the accessory list and the focal length, its selected
// line, and the visibility report of the active object, shown in the report
// window. Everything is read from and written to the control store, so the
// hooks work the same with and without the toolbox window.
#pragma once

#include "objects/visibility_prediction.h"

namespace toolbox {

// The accessory list a toolbox starts with when no accessories file reads.
QStringList BuiltInAccessoryLines();

// The prediction's inputs as the toolbox's controls and the chart state hold
// them.
objects::VisibilityInputs ToolboxVisibilityInputs();

// Rebuilds List7 from List6 and the instrument's focal length (625 for
// binoculars).
void BuildMagnificationList();

// The selected line of List7; empty when none is selected.
QString SelectedMagnificationLine();

// Predicts the visibility of the active object in report mode and shows the
// report (or closes the report window when the object has no usable
// magnitude).
void ReportActiveObjectVisibility();

// Registers BuildMagnificationTable, MagnificationLine and ReportVisibility
// in core::Hooks().
void RegisterVisibilityHooks();

}  // namespace toolbox
