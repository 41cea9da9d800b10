// Entry points of higher subsystems that core code calls. The windows and the
// later subsystems register the real functions at start-up; tests register
// fakes. An empty hook does nothing.
#pragma once

#include <QString>
#include <QStringList>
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
  // Appends lines to the observing-list viewer's list (the cross search's
  // hits; observing planner).
  std::function<void(const QStringList& lines)> AppendObservingList;
  // Empties the report list of the viewer window.
  std::function<void()> ClearReportList;
  // Shows the toolbox window and refreshes it.
  std::function<void()> ShowToolbox;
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
