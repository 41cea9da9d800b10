// The toolbox's zoom tab strip SSTab16 (five field presets that a right click
// customises, the full-sky tab and the four horizon quarters), the
// logarithmic zoom bar HScroll5 and the jump list Combo6, and the all-sky
// exit that every go-to from the toolbox takes first.
//
// The tab captions live in the control store as the lines of "SSTab16"; the
// selected tab is its value. Controls are read and written through
// core::ToolboxControls(); other windows are reached through core::Hooks().
#pragma once

#include <QString>
#include <QStringList>

namespace toolbox {

inline constexpr int kZoomTabCount = 10;
inline constexpr int kLastFieldTab = 4;
inline constexpr int kFullSkyTab = 5;
// A field that a zoom tab or the all-sky exit never goes below.
inline constexpr float kDirectionTabField = 1;
// The field of the all-sky view.
inline constexpr float kSkyViewField = 150;
// The accepted custom zoom level: above the lower and below the upper bound,
// as the input box says.
inline constexpr float kCustomZoomAbove = 0.01f;
inline constexpr float kCustomZoomBelow = 120;
// The zoom bar runs from 0 to 50; position v stands for e^(v / 10) degrees.
inline constexpr int kZoomBarMaximum = 50;

inline const QString kZoomTabTip =
    QStringLiteral("Current tab: right click to customize the associated zoom level of the main map");
inline const QString kSkyViewTabTip = QStringLiteral("All-sky view: select the Earth-view horizon, and represent it");

// The tab strip's tool tip (the window shows it).
extern QString ZoomStripTip;

// The captions the form gives the ten tabs.
QStringList DefaultZoomTabCaptions();
// The tab captions in force (the defaults while the store holds none).
QStringList ZoomTabCaptions();

// When the map shows the all-sky view, the view goes back to the chart with
// the field of the selected zoom tab (1 degree for the full-sky and
// direction tabs); the field box shows it. Nothing is redrawn.
void AllSkyExit();

// Mouse release over the zoom tab strip after a press selected a tab;
// button 2 is the right button.
void ZoomTabMouseUp(int button);

// The zoom bar: while its thumb is dragged to a position, and when its value
// has changed.
void ZoomBarScroll(int position);
void ZoomBarChange();
// The field a zoom bar position stands for.
double ZoomBarField(int position);

// The jump list's lines, and its click and key handlers.
QStringList JumpListLines();
void JumpListClick(int line);
void JumpListKey(int keyCode);

}  // namespace toolbox
