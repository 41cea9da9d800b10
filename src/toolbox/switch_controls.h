// The toolbox window's switch groups, tool buttons, cross-search panel and
// Quick Finder lists: their controls are made before the window connects its
// control store (so each is mirrored there), then their handlers are
// connected to the model functions of map_switches.h, search_buttons.h,
// catalog/cross_search.h and catalog/quick_finder.h.
#pragma once

namespace toolbox {

class ObjInfo;

// Makes the controls with their captions and initial states.
void AddSwitchControls(ObjInfo& box);
// Connects their handlers (after the control store is connected).
void ConnectSwitchControls(ObjInfo& box);
// The database check boxes enabled and preset from the files present.
void LoadDatabaseChecks(ObjInfo& box);

}  // namespace toolbox
