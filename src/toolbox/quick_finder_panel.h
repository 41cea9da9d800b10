// The toolbox's handling of the Quick Finder's constellation list that goes
// beyond the query: the double click that frames the main map on a
// constellation, and the constellation row that deploying the panel selects.
#pragma once

namespace toolbox {

// The Quick Finder panel's widths, twips: deployed and folded.
inline constexpr int kDeployedToolboxWidthTwips = 8900;
inline constexpr int kFoldedToolboxWidthTwips = 4950;

// Double click on List3(index): for the constellation list, the map is
// centred and framed on the selected constellation, the Quick Finder's
// target follows, and the type list goes back to "(Any)" (which requeries).
// The type list does nothing.
void QuickFinderDoubleClick(int index);

// The row of the constellation list that deploying the panel selects: the
// row whose first three characters are the active object's constellation
// field, or, before any object was loaded, the constellation of the map
// centre; -1 when no row matches.
int DeployConstellationRow();

}  // namespace toolbox
