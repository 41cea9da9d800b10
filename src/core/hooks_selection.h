// The hooks of the picks among the charted objects and the toolbox's object
// panels they fill: core::Hooks().Selection, the entries that code on lower
// floors calls. Implemented by objects/active_selection.cpp, which registers
// them at start-up; tests register fakes. An empty hook does nothing
// (core::CallHook).
#pragma once

#include "core/hook_types.h"

#include <functional>

namespace core {

struct SelectionHooks {
  // Picks among the objects the last main chart plotted (active object
  // subsystem): Nearest makes the entry nearest the click the active object,
  // Gather collects the candidates near the click, NextCandidate and
  // PreviousCandidate cycle through them. Every main drawing calls it with
  // Gather at its end.
  std::function<void(PickMode mode)> SelectChartObject;
  // Fills the toolbox's data panel from the active object.
  std::function<void()> ShowObjectInfo;
  // Active object subsystem, registered by objects::RegisterObjectHooks:
  // the lines of the chart object list for the objects the last main chart
  // plotted, and the pick of the list's selected line.
  std::function<QStringList()> FillChartObjectList;
  // Shows a star's position and magnitude in a tip at the chart point (x, y).
  std::function<void(float ra, float dec, float x, float y, float starRa, float starDec, float starMag,
                     const QString& colourText)>
      ShowStarTip;
};

}  // namespace core
