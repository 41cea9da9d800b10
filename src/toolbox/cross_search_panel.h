// The toolbox's side of the cross search: the database boxes
// Check4(0)..Check4(35), the search boxes Text4(0)..Text4(18) and the
// "Proceed" command. The search itself is catalog::CrossSearch.
#pragma once

namespace toolbox {

// Enables the 36 database boxes from the database files present under the
// root folder and presets them (catalog::PresetDatabaseChecks); the presets go
// to the boxes Check4(k).
void EnableDatabaseChecks();

// The "Proceed" command: cleans the search boxes and writes the cleaned
// texts back; empties the viewer's report list; searches every database
// whose box is enabled and ticked and whose files exist, dropping (and
// emptying the boxes of) ranges given with one end; appends the hits to the
// observing list (the planner's list through its hook, the observing-list
// box "Prog"); reports unreadable databases once; switches the planner tabs
// SSTab2 to the observing list and redraws the map.
void SearchAllDatabases();

}  // namespace toolbox
