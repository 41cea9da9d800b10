// The batch panel of the toolbox's maintenance strip SSTab13: the boxes bt of
// the batch visibility run and of the outline editor, the class boxes
// Check14 and the panel's buttons Command12.
#pragma once

#include "core/control_names.h"

#include <QString>

class QGroupBox;
class QPushButton;

namespace toolbox {

class ObjInfo;

// The panel's other controls (core/control_names.h): the stem of the result
// files, the run's report, the visibility threshold, the class boxes and the
// buttons.
using core::kBatchButtons;
using core::kBatchClassChecks;
using core::kBatchReportBox;
using core::kBatchStemBox;
using core::kBatchThresholdBox;
// A value kept in the control store under a control's name with this suffix
// shows (1) or hides (0) the control.
inline const QString kVisibleSuffix = QStringLiteral(".Visible");

// Makes the panel's controls and lays out the outline editor's page of
// SSTab13 with the toolbox's outline loader button; the strip stays hidden
// until the batch set-up has been read.
void BuildBatchPanel(ObjInfo& box, QPushButton* outlineLoader);
// The group of the batch run, for the strip's first page.
QGroupBox* BatchRunGroup(ObjInfo& box);
// The click on Command12(index): the button's action (0 the batch run, with
// its button disabled while it works; 1 to 3 the outline editor's save, clear
// and break removal; 5 the outline compile), then for every index the
// toolbox and the map window enabled again and the toolbox shown and
// refreshed.
void BatchButtonClicked(ObjInfo& box, int index);

}  // namespace toolbox
