// The toolbar's buttons on the toolbox window: the 47 picture buttons
// Command5(0..46) spread over the toolbox's tabs with their tool tips, each
// running ToolbarCommand (toolbar_commands.h) with its index. Also the key
// handling of the toolbox pictures Picture3 and Picture4, which pass every key
// to the map window's keyboard commands.
#pragma once

namespace toolbox {

class ObjInfo;

// Adds the buttons to their tabs (before the window mirrors its controls into
// the control store and runs its load, which sets some of their tool tips).
void AddToolbar(ObjInfo& box);

// Enables the buttons whose targets are there and disables the others; the
// window runs it whenever it is shown.
void RefreshToolbar(ObjInfo& box);

}  // namespace toolbox
