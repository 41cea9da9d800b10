// The batch panel's set-up file BATCH_CONFIG.INI in the root folder: lines of
// a key and its value, read once when the toolbox loads, filling the panel's
// project folder, list file and output folder.
#pragma once

#include "planner/batch_config_file.h"

namespace planner {

// Fills the batch panel from the root folder's BATCH_CONFIG.INI (found
// without regard to letter case) and shows the panel's tab strip: a folder
// value is set only when not empty, with '/' added when it lacks one; the
// list file is set as it is, so an absent key empties it. When there is no
// such file (or it cannot be read), nothing changes.
void LoadBatchConfig();

// Registers the batch panel's hooks: LoadBatchConfig as the one the toolbox
// calls when it loads, the batch run and the outline compile.
void RegisterBatchHooks();

}  // namespace planner
