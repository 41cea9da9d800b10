// The toolbox's time, colour, overlay and batch-file commands: the map time
// set to the computer clock, three chart colours picked by the user, the
// track overlay file chosen and removed, and the list file and output folder
// of the batch run chosen.
#pragma once

#include "core/commands.h"

namespace toolbox {

// The dispatcher's commands TimeNow, StarFillColour, DsoLabelColour,
// DsoCircleColour, LoadTrackFile, ClearTrackFile, BatchListFile and
// BatchOutputFolder. Any other command does nothing.
void TimeColourFileCommand(core::ToolboxCommandId command);

// The all-sky view applies the direction button Option5 that is selected.
void ApplySelectedSkyDirection();

}  // namespace toolbox
