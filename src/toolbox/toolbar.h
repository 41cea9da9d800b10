// The toolbar's buttons on the toolbox window: the 47 picture buttons
// Command5(0..46) spread over the toolbox's tabs with their tool tips, each
// running ToolbarCommand (toolbar_commands.h) with its index. Also the key
// handling of the toolbox pictures Picture3 and Picture4, which pass every key
// to the map window's keyboard commands.
#pragma once

#include <vector>

class QWidget;

namespace toolbox {

class ObjInfo;

// Where a button sits: the Main tab (its top row, the "View" page, the
// display options), the "Image" and "Binary" pages of the Adds tab, the print
// frame, the Quick Finder's "QFinder" and "Targets" tabs, or one hide button
// on each main tab.
enum class ToolbarPlace { Main, MainView, MainDisplay, AddsImage, AddsBinary, EditPrint, QFinder, Targets, HideTab };

// Makes the buttons (before the window lays out its pages, mirrors its
// controls into the control store and runs its load, which sets some of
// their tool tips).
void AddToolbar(ObjInfo& box);

// The buttons of one place, in index order.
std::vector<QWidget*> ToolbarButtonsAt(const ObjInfo& box, ToolbarPlace place);
// The "Hide toolbox" button of tab `tab` of the main tab strip.
QWidget* HideButtonOn(const ObjInfo& box, int tab);

// Enables the buttons whose targets are there and disables the others; the
// window runs it whenever it is shown.
void RefreshToolbar(ObjInfo& box);

}  // namespace toolbox
