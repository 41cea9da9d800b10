// The hooks of the toolbox window and its command dispatcher:
// core::Hooks().ToolboxWindow, the entries that code on lower floors calls.
// Implemented by toolbox/toolbox_window_hooks.cpp, which
// registers them at start-up; tests register fakes. An empty hook does nothing
// (core::CallHook).
#pragma once

#include "core/hook_types.h"

#include <functional>

namespace core {

struct ToolboxWindowHooks {
  // Shows the toolbox on the page of the observing site and gives the focus
  // to the site box with the given index (0..5: latitude degrees, minutes,
  // seconds, longitude degrees, minutes, seconds).
  std::function<void(int box)> FocusSiteBox;
  // Shows and refreshes the toolbox window.
  std::function<void()> ShowToolbox;
  // Puts the toolbox window out of sight (it stays in front of the map while
  // it shows); showing it brings it back.
  std::function<void()> HideToolbox;
  // Turns the text of the toolbox's centre RA box red (true) or gives it the
  // name box's text colour again (false).
  std::function<void(bool alert)> SetCentreBoxAlert;
  // Gives the keyboard focus to a toolbox control ("List5(0)").
  std::function<void(const QString& control)> FocusToolboxControl;
  // Places the toolbox's shape Shape1 at a rectangle given in the toolbox's
  // own units (twips): left, top, width, height. Every main drawing gives it
  // the chart frame.
  std::function<void(const QRectF& frame)> PlaceToolboxShape;
  // The toolbox's command dispatcher (ApplyFields applies the toolbox fields
  // and redraws). The toolbox's own entry removes its intro panel first.
  std::function<void(ToolboxCommandId command)> ToolboxCommand;
  // The toolbox's tool buttons.
  std::function<void(ToolButton button)> ToolButtonCommand;
  // Whether the toolbox window takes input (false while a window that wants
  // the user's attention has it disabled); true when unregistered.
  std::function<bool()> ToolboxEnabled;
  // Hides the toolbox's splash picture when it shows.
  std::function<void()> HideToolboxSplash;
  std::function<void(ToolboxCommandId command)> BackgroundPictureCommand;
  std::function<void(ToolboxCommandId command)> DatabaseCommand;
  std::function<void(ToolboxCommandId command)> TimeColourFileCommand;
  // The click handling of the viewer mode button Option7(mode) (0 "Pic",
  // 1 "Map", 2 "Find"): the viewer takes the mode and the mode list follows.
  std::function<void(ViewerMode mode)> ViewerModeClick;
  // Shows or folds the toolbox's Quick Finder panel (start-up calls it once).
  std::function<void()> ToolboxDeploy;
  // The toolbox's toolbar command (the map window's main menu uses the map
  // copies, the viewer window's menu the viewer copies).
  std::function<void(ToolbarButton button)> ToolbarCommand;
};

}  // namespace core
