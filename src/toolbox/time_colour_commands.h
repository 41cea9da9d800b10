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

// The ScreenColours entry a chart colour command (StarFillColour,
// DsoLabelColour, DsoCircleColour) picks; -1 for any other command.
int ChartColourEntry(core::ToolboxCommandId command);

// The chart colour commands whose buttons show their colours.
inline constexpr core::ToolboxCommandId kChartColourCommands[] = {core::ToolboxCommandId::StarFillColour,
                                                                  core::ToolboxCommandId::DsoLabelColour,
                                                                  core::ToolboxCommandId::DsoCircleColour};

// The all-sky view applies the direction button Option5 that is selected.
void ApplySelectedSkyDirection();

}  // namespace toolbox
