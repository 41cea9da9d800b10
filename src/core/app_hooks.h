// Entry points of higher subsystems that core code calls. The windows and the
// later subsystems register the real functions at start-up; tests register
// fakes. An empty hook does nothing.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace core {

struct AppHooks {
  // Marks the active object as the chart centre: its first name becomes
  // "[CUSTOM]" and its position texts the given right ascension and
  // declination texts (catalogue subsystem).
  std::function<void(const QString& raText, const QString& decText)> MarkActiveObjectAsCentre;
  // Sets the first name of the active object as the settings file stored it.
  std::function<void(const QString& name1)> SetActiveObjectName;
  // Shows the toolbox on the page of the observing site and gives the focus
  // to the site box with the given index (0..5: latitude degrees, minutes,
  // seconds, longitude degrees, minutes, seconds).
  std::function<void(int box)> FocusSiteBox;
  // Picks among the objects the last main chart plotted (active object
  // subsystem): mode 0 makes the entry nearest the click the active object,
  // mode 2 gathers the candidates near the click, 1 and -1 cycle through them.
  // Every main drawing calls it with mode 2 at its end.
  std::function<void(int mode)> SelectChartObject;
  // The map window's refresh of the main chart (mode 0, or -1 right after the
  // navigator inset was shown).
  std::function<void(int16_t mode)> RedrawMainChart;
  // The map window's go-to: centres the chart on a named target and returns 1
  // when found, else 0. The text is rewritten in place (trimmed, upper case).
  std::function<int16_t(QString& target)> GoToObject;
  // Fills the toolbox's data panel from the active object.
  std::function<void()> ShowObjectInfo;
  // The toolbox's handler of a key in one of its map boxes (box index, key
  // code; 13 applies the box).
  std::function<void(int box, int keyCode)> ApplyMapField;
  // Draws the all-sky view of the current instant on the map window.
  std::function<void()> DrawHorizonView;

  // The toolbox's command dispatcher (index -1 applies the toolbox fields and
  // redraws). The toolbox's own entry removes its intro panel first.
  std::function<void(int16_t index)> ToolboxCommand;
  // The map window applies the toolbox fields and redraws the map.
  std::function<void()> ApplyChartSettings;
  // Whether the map window is visible; an empty hook counts as visible.
  std::function<bool()> MapWindowVisible;
  // Shows the map window (and gives it the focus when asked to).
  std::function<void(bool focus)> ShowMapWindow;
  // Closes the map window at the end of the program.
  std::function<void()> CloseMapWindow;
  // Hides the viewer window (a colour scheme, the end of the program).
  std::function<void()> HideViewer;
  // Closes the help window.
  std::function<void()> CloseHelp;
  // The altitude plot of the toolbox's information tab (mode 2 redraws it).
  std::function<void(int16_t mode)> ShowHorizontalEphemeris;
  // Draws the all-sky view into the toolbox's planetarium picture.
  std::function<void()> DrawToolboxSkyView;
  // Refreshes the captions of the print settings sliders.
  std::function<void()> RefreshPrintSliderCaptions;
  // Replaces the flat horizon by the default horizon file when it can be read.
  std::function<void()> LoadDefaultHorizon;
  // Writes the default horizon file from the horizon profile; false when it
  // could not be written (the failure has been reported).
  std::function<bool()> WriteDefaultHorizon;
  // Reads the batch configuration of the observing planner.
  std::function<void()> LoadBatchConfig;
  // The toolbox's tool buttons (index as on the toolbox).
  std::function<void(int16_t index)> ToolButtonCommand;
  // Shows the map window's frame and label for placing the toolbox with the
  // mouse (the map window clears ToolboxPlacing when the mouse is released).
  std::function<void()> ShowToolboxPlacingFrame;
  // Leaves (0) or enters the planetarium mode of the all-sky view.
  std::function<void(int16_t mode)> SwitchPlanetariumMode;
  // Fills the toolbox's magnification list from the accessories and the
  // focal length.
  std::function<void()> BuildMagnificationTable;
};

// -1 while the start-up sequence runs, else 0. Only the start-up sequence
// writes it; the chart drawing, the night information and the other steps
// that start-up would trigger by filling its windows return at once while it
// is set.
extern int16_t StartingUp;

// The program's table of hooks.
AppHooks& Hooks();

// Empties every hook.
void ResetHooks();

}  // namespace core
