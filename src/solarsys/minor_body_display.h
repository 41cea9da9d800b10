// The comet and minor-planet tables shown in the toolbox's controls: a load,
// a retrieve and a recompute read their settings from the table's boxes in
// the control store and report their status, progress and list lines there.
// The Solar tab's command dispatcher (minor_body_commands.cpp) and its list
// handlers (solar_tab.cpp) both run them.
#pragma once

#include "solarsys/minor_body_tables.h"

namespace solarsys {

// Loads a table from its element file with the table's boxes as settings.
void LoadTableFromBoxes(MinorBodyTable table);
// Retrieves the body of the table's selected list line again.
void RetrieveSelectedBody(MinorBodyTable table);
// Recomputes a loaded table for core::CurrentJulianDay.
void RecomputeTableInBoxes(MinorBodyTable table);

}  // namespace solarsys
