// The hooks of the program's own windows: splash, progress, folders, and the
// toolbox and map window as the start-up sequence made them:
// core::Hooks().Program, the entries that code on lower floors calls.
// Implemented by app/startup.cpp, which registers them at start-up; tests
// register fakes. An empty hook does nothing (core::CallHook).
#pragma once

#include "core/hook_types.h"

#include <functional>

namespace core {

struct ProgramHooks {
  // The toolbox window's outer frame in screen pixels; nullopt before it exists.
  std::function<std::optional<QRect>()> ToolboxFrame;
  // Moves the toolbox window's outer top-left corner to (left, top).
  std::function<void(int left, int top)> MoveToolbox;
  // Closes the toolbox window, whose closing asks whether to save the
  // settings and then ends the program or keeps it running.
  std::function<void()> CloseToolbox;
  // Whether the map window is visible; an empty hook counts as visible.
  std::function<bool()> MapWindowVisible;
  // Shows the map window (and gives it the focus when asked to).
  std::function<void(bool focus)> ShowMapWindow;
  // Closes the map window at the end of the program.
  std::function<void()> CloseMapWindow;
  // Splash window, help window, horizon editor.
  std::function<void()> ShowSplash;
  // Opens the folder setup window (the toolbox's "Files" command, and
  // start-up without a usable settings file).
  std::function<void()> ShowFolderSetup;
  // Switches the map window between its maximised and normal states.
  std::function<void()> SwitchMapWindowMaximized;
  // The progress window of a long run (the atlas generator's runs): shown
  // with a caption and a step text, its step text changed, closed.
  std::function<void(const QString& caption, const QString& step)> ShowProgressWindow;
  std::function<void(const QString& step)> SetProgressWindowStep;
  std::function<void()> CloseProgressWindow;
  // The toolbox's docked picture loads a picture file and shows it in place
  // of the viewer map.
  std::function<void(const QString& path)> ShowDockedPicture;
  // Sets the toolbox window's width (twips).
  std::function<void(double twips)> SetToolboxWidth;
};

}  // namespace core
