// The hooks of the toolbox's panels: object data, map fields and time, Quick
// Finder, visibility, eyepieces: core::Hooks().ToolboxPanels, the entries that
// code on lower floors calls. Implemented by toolbox/ (object_panel.cpp,
// map_fields.cpp, map_time.cpp, quick_finder_chart.cpp, visibility_hooks.cpp,
// eyepiece_panel.cpp), which registers them at start-up; tests register fakes.
// An empty hook does nothing (core::CallHook).
#pragma once

#include "core/hook_types.h"

#include <functional>

namespace core {

struct ToolboxPanelHooks {
  // The toolbox's handler of a key in one of its map boxes (box index, key
  // code; 13 applies the box).
  std::function<void(int box, int keyCode)> ApplyMapField;
  // Fills the toolbox's magnification list from the accessories and the
  // focal length.
  std::function<void()> BuildMagnificationTable;
  // The toolbox's side of the active object, registered by the toolbox
  // (toolbox::RegisterObjectPanelHooks): it shows the Info frame, the map
  // boxes and the horizon boxes; adds the object to its history lists (the
  // name line, and the visited line of constellation, type and name) unless
  // a line already names it; selects every line of its comet (or asteroid)
  // list that names the body; puts a name into its name box.
  std::function<void(const ObjectInfoPanel& panel)> ShowObjectInfoPanel;
  std::function<void(const ObjectSummaryBoxes& boxes)> ShowObjectSummaryBoxes;
  std::function<void(const ObjectHorizonBoxes& boxes)> ShowObjectHorizonBoxes;
  std::function<void(const QString& nameLine, const QString& visitedLine)> AddToObjectHistory;
  std::function<void(bool comet, const QString& description)> SelectSolarBodyLine;
  std::function<void(const QString& name)> ShowNameBox;
  // After a pick the toolbox follows the new active object: its information
  // page; the viewer with viewerOption when "Viewer" is ticked; for a comet
  // or an asteroid (solarTab 1 or 2) its Solar page on that tab; the
  // deployed toolbox's captions; the Quick Finder.
  std::function<void(ViewerOption viewerOption, int solarTab)> FollowActiveObject;
  // The Quick Finder follows the active object (kQuickFinderFollows).
  std::function<void(int previousTab)> RefreshQuickFinder;
  // The selected line of the toolbox's magnification list (empty when none):
  // characters 1..7 the eyepiece ("25.0 mm"), 9..14 the focal modifier's
  // factor ("2.00x ", or "     -" without one), 17..22 the magnification,
  // from 24 the true field in degrees, or in arcminutes when it holds "'".
  std::function<QString()> MagnificationLine;
  // Draws the camera frame lines about the click point, turned by an angle.
  std::function<void(float angle)> DrawFieldFrame;
  // Moves the map time by a number of hours without redrawing the chart.
  std::function<void(double hours)> IncreaseTime;
  // The change handling of the toolbox's date and time box, run once for
  // every change of the map time text whoever wrote it (core::MapTimeText
  // holds the new text): the mirrors of the box follow, and the sky time and
  // the night are recomputed.
  std::function<void()> MapTimeChanged;
  // The visibility of the active object, reported in the viewer window.
  std::function<void()> ReportVisibility;
  // The Quick Finder's extend label Label20(index) clicked (index 0 folds
  // the landscape layout back).
  std::function<void(int index)> ExtendLabelClick;
};

}  // namespace core
