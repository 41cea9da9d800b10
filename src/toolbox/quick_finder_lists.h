// The Quick Finder's lists and jumps: the output list List4, the eight target
// lists List5(0..7) with their chooser Combo9, the recently visited objects
// List5(8), the reference and body list List8, the recent names List9, and
// the search boxes Text12(0..2).
//
// Two gestures stay apart: a click on a line previews its object (data
// panel, viewer, the Quick Finder's target) and leaves the main map, the
// chart state and the active object as they were; Enter on a line, a centring
// button or a click on the recently visited objects moves the main map.
//
// Everything here reads and writes the toolbox through the control store;
// the viewer, the help, the time plots and the all-sky view are reached
// through the app hooks.
#pragma once

#include "core/commands.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace toolbox {

// The target lists and their chooser rows.
inline constexpr int kFinderTargetLists = 8;
inline constexpr int kRecentObjectsList = 8;  // List5(8)
// The chooser's captions, one per target list (row k shows List5(k)).
QStringList TargetListNames();
// The file of target list k under the root folder ("QFINDER/TARGETS<k>.TXT").
QString TargetListFile(int list);
// Reads the eight target lists into List5(0..7); a list whose file is
// missing or unreadable stays empty, without a message.
void LoadTargetLists(const QString& rootFolder);

// Click on a line of List4: previews its object.
void PreviewOutputLine();
// Click on a line of List5(list), list 0..7: previews its object or position.
void PreviewTargetLine(int list);
// Moves the main map to the object of the selected line of a list: the
// output list, the target list Combo9 shows, or the recently visited objects.
void GoToListedObject(core::ListSource source);
// Click on List5(index): the recent objects go to their object, the target
// lists preview.
void TargetListClick(int index);
// Click on Combo9: only the chosen target list shows.
void ShowChosenTargetList();
// Mouse released on List4 or a target list: the captions of the "Where" and
// "When" tabs name the Quick Finder's object.
void ShowQuickFinderHeadings();

// List8's rows: 0..11 help topics, 12 "See REF", 13 "HELP", 14..23 bodies.
inline constexpr int kReferenceRows = 24;
QStringList ReferenceListRows();
// Click on row `row` of List8.
void ReferenceListClick(int row);

// Click on List9: goes to the selected name.
void RecentNameClick();

// The search boxes: 0 the target list shown, 1 the output list, 2 the
// recently visited objects.
inline constexpr int kSearchBoxCount = 3;
// Enter in Text12(box): searches its list from the line after the selected
// one, wrapping; a text found nowhere asks whether to go on in the databases.
void SearchListBox(int box);
// A key pressed down in Text12(box): the notice "(Not found)" is cleared.
void SearchBoxKeyDown(int box);

}  // namespace toolbox
