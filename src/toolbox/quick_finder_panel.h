// The toolbox's handling of the Quick Finder's lists: the query from the
// selections of the constellation list List3(0) and the type list List3(1)
// into the output list List4, the constellation preview, the double click
// that frames the main map on a constellation, and the constellation row that
// deploying the panel selects.
#pragma once

namespace toolbox {

// Runs the query from the current selections of the two lists and replaces
// the lines of the output list. Does nothing during start-up.
void QuickFinderSearch();

// The click handler of the two lists (index 0 constellations, 1 types), also
// called as a procedure. A constellation pick first previews it (see
// catalog::PreviewQuickFinderConstellation), with the jump list emptied
// before and the field box rewritten with the field of view after. Then the
// query runs. Does nothing during start-up.
void RunQuickFinderQuery(int index);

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
