// The toolbox's side of the observing list: the frame "Program" of the Plan
// tab with its buttons Command1(0..6) (ObservingListCommand), the boxes
// Check12 ("Plot list", "Force labels"), the cumulative rule of the database
// boxes Check4, and the steps by which a double click on a list row centres
// the main map (the short list Prog's and the list window's).
#pragma once

#include "catalog/catalogue_files.h"

#include <QString>

#include <functional>
#include <vector>

namespace toolbox {

// The captions of Command1(0..6).
inline constexpr int kListButtonCount = 7;
QString ListButtonCaption(int index);
// The tip of the short list before a row is clicked.
inline const QString kShortListTip =
    QStringLiteral("Click on an object name and wait for a while to show additional data; double click to jump");

// The question before a whole list is emptied ("Are you sure you want to
// clear the whole list?", Yes/No): true for Yes.
bool ConfirmClearWholeList();

// Redraws after the list changed: the all-sky view while the map shows it,
// else the main chart.
void RedrawAfterListChange();

// The values of the database boxes Check4(0..35) after box `index` became
// `ticked`: within a group of four boxes (0..23) ticking a box ticks the
// group's lower boxes and unticking it unticks the higher ones; boxes 24..35
// stand alone. `values` holds the 36 boxes (1 ticked, 0 not).
void ApplyDatabaseBoxRule(int index, bool ticked, std::vector<int>& values);

// The double click's look-up of a line: the line's name key searched by name
// against CurrentChartState into `rec` (which keeps its content when nothing
// is found). True when found.
bool LookUpListLine(const QString& line, catalog::ObjectRecord& rec);
// Centres the main map on a line that has a position: the map leaves the
// all-sky view first; a found record becomes the active object and the name
// field applies it, otherwise the map is drawn at the line's own position.
void CentreMainMapOnListLine(const QString& line, bool found, const catalog::ObjectRecord& rec);
// After a jump to a found object: the toolbox on its first tabs when it is
// docked, otherwise the viewer (shown by `showViewer`).
void ShowAfterListJump(const std::function<void()>& showViewer);

}  // namespace toolbox
