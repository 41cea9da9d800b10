// The toolbox's navigation panel: the map boxes Text2(0..20) and what Enter
// in one of them does (ApplyMapField), the docked viewer's map click, zoom
// slider and mode list. Other windows put a value into a box and call
// ApplyMapField with that box's index and the key code 13, as the user's
// Enter does.
//
// The boxes and the other toolbox controls are read and written through
// core::ToolboxControls(); the windows of other subsystems are reached
// through core::Hooks().
#pragma once

#include "core/chart_state.h"
#include "core/commands.h"

#include <QString>

namespace toolbox {

// Boxes of the navigation panel Text2(i).
inline constexpr int kCentreRaBoxIndex = 0;
inline constexpr int kNameBoxIndex = 1;
inline constexpr int kFieldBoxIndex = 2;
inline constexpr int kViewerFieldBoxIndex = 8;
inline constexpr int kViewerZoomBoxIndex = 9;
inline constexpr int kViewerPanXBoxIndex = 10;
inline constexpr int kViewerPanYBoxIndex = 11;
inline constexpr int kCentreDecBoxIndex = 14;
inline constexpr int kRotationBoxIndex = 16;
inline constexpr int kZenithAngleBoxIndex = 17;
// The observing site's altitude in metres, on the Setup tab's site page.
inline constexpr int kSiteAltitudeBoxIndex = 19;
inline constexpr int kMapFieldCount = 21;

inline constexpr int kEnterKey = 13;
// The name box shows this while the centre boxes rule.
inline const QString kTypedPositionName = QStringLiteral("(RA/DEC)");

// Lines of the viewer mode list Combo2.
inline constexpr int kViewerModeLines = 6;
// The pause between a click on the docked viewer's map and the redraw, ms.
inline constexpr int kViewerClickPauseMs = 200;

// The centre boxes' texts as Enter rewrites them: the right ascension as
// two-digit hours, a blank and minutes with one decimal ("5 30 30" gives
// "05 30.5"); the declination as a sign, two-digit degrees, a blank and
// two-digit minutes ("-0.5" gives "-00 30"). Minutes that would show 60 are
// carried into the unit above (an hour of 24 wraps to 0).
QString NormalizeTypedRa(const QString& typed);
QString NormalizeTypedDec(const QString& typed);

// The key handler of the navigation boxes: only the key code 13 acts.
void ApplyMapField(int index, int keyCode);

// A click on the docked viewer's map (button 1 left; x, y in the chart-plane
// units of the viewer's map): recentres the main chart on the clicked point,
// then, after a short pause that lets other events run, redraws it and the
// viewer's map.
void ViewerMapClick(int button, float x, float y);
// The point (x, y) of a chart drawn with the state `drawn` becomes the centre
// of the main chart (leaving the all-sky view); after the short pause the
// main chart and the viewer's map are drawn around it.
void CentreMapOnChartPoint(float x, float y, const core::ChartState& drawn);
// Change of the viewer zoom slider VScroll3.
void ViewerZoomChanged();
// Click on the viewer mode list Combo2 with the selected line (-1: none).
void ViewerModeListClick(int line);

// Key in one of the information panel's, database builder's or record
// editor's boxes text(i) holding `boxText`: with "Circles" clear any key
// starts a name search in the name box; with it ticked, Enter in text(0) or
// text(1) goes to that name. The key code becomes 0 when the key is taken.
void InfoBoxKey(int index, int& keyCode, const QString& typed, const QString& boxText);

// Enter in the name box, after the name is in place: applies the fields and
// goes to the name, shows the map, shows the active object in the viewer when
// "Viewer" is ticked (and stops there, on the viewer's page, when it is also
// docked), else picks the plotted object nearest the new centre.
void GoToNameBox();

// The title strip Label11(0) names the active object (its chart label and
// summary), also as its tool tip: called once a go-to has put the object at
// the map's centre.
void ShowActiveObjectTitle();

// Selects viewer mode button Option7(mode); its click handling runs when it
// was not selected (or always, when `always` is set).
void SelectViewerMode(core::ViewerMode mode, bool always = false);

// Registers ApplyMapField in core::Hooks().
void RegisterMapFieldHooks();

}  // namespace toolbox
