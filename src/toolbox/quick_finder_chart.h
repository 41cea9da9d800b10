// The Quick Finder's drawings and layout switches: the locator chart of the
// "Where" tab around the Quick Finder's target (TargetRA, TargetDec), the
// altitude plot of the "When" tab, the click on the locator chart that
// recentres the main map, and the extend labels Label20(0..4) that switch
// the toolbox between its normal layout and the landscape layout across the
// bottom of the screen.
#pragma once

#include "core/chart_state.h"

#include <QString>

namespace toolbox {

// The tabs of the Quick Finder's tab strip SSTab10 that draw.
inline constexpr int kWhereTab = 2;
inline constexpr int kWhenTab = 3;

// The locator chart's field tabs SSTab11: caption, field (degrees) and the
// faintest stars drawn (magnitude).
struct LocatorField {
  const char16_t* Caption;
  float Field;
  float StarLimit;
};
inline constexpr int kLocatorFieldTabs = 5;
inline constexpr LocatorField kLocatorFields[kLocatorFieldTabs] = {
    {u" 60 º ", 60, 6}, {u" 30 º ", 30, 7.5f}, {u" 15 º ", 15, 8.5f}, {u" 5 º ", 5, 10.5f}, {u" 1.5 º ", 1.5f, 13}};

// Redraws what the current tab of SSTab10 shows: the locator chart on
// "Where" (QuickFinderChartState keeps the state it was drawn with), the
// altitude plot on "When"; the chart state and the active object are put
// back. The argument is not used. Nothing happens during start-up.
void RefreshQuickFinder(int previousTab);

// The chart state the locator chart draws with: the current state centred
// on the target, with the field and star limit of the field tab.
core::ChartState LocatorChartState(const core::ChartState& current, int fieldTab);

// Mouse released on the locator chart at (x, y) in the chart's own units:
// the main map is recentred there (leaving the all-sky view) and, after a
// short pause, redrawn together with the viewer's map.
void LocatorChartClick(float x, float y);

// Click on Label20(index): a blank caption (the vertical layout) does
// nothing; ">>" extends the toolbox to the landscape layout, "<<" shrinks it
// back and puts back the star-limit and star-size offsets in force before.
void ExtendLabelClick(int index);

// Installs RefreshQuickFinder and ExtendLabelClick in the app hooks.
void RegisterQuickFinderHooks();

}  // namespace toolbox
