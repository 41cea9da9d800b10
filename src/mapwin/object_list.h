// The handlers of the map window's in-field object list List1: the list
// fills itself when it gets the focus empty, a release or a navigation key
// picks the object of the selected line, and the other keys go on to the
// map's keyboard commands. The lines themselves come from the active object
// subsystem (core::Hooks().Selection.FillChartObjectList).
#pragma once

#include <QStringList>

#include <cstdint>

namespace mapwin {

// The lines the list takes when it gets the focus holding `lineCount`
// lines: the plotted objects' lines when it is empty, else nothing.
QStringList ObjectListLinesOnFocus(int lineCount);

// Whether a key is one of the list's own navigation keys (moving the
// selection), after which the selected line is picked. Enter, Space and the
// keys above code 40 are commands instead.
bool ObjectListNavigationKey(int16_t keyCode);

// A key pressed in the list: Enter goes to the map's command (which hides the
// list when "DSOs in field" is selected); Space hides the viewer and shows the
// toolbox; codes above 40 go to the map's keyboard with their shift state;
// every other key picks the selected line (after the list moved it).
void ObjectListKeyDown(int16_t keyCode, int16_t shift);

// A mouse button released on the list: the selected line is picked.
void ObjectListReleased();

}  // namespace mapwin
