// The pointer information line of the map window: what lies under the
// pointer (the chart's field and limit, the position, the constellation, the
// chart numbers of five printed atlases, horizontal, galactic and ecliptic
// coordinates, the local times of rise, transit and set), each piece chosen
// by the toolbox's "Pointer" boxes. It goes into the window's caption, or
// into the label at the chart's lower right corner in the full-screen map or
// when the caption is not to be used.
#pragma once

#include <QString>

namespace mapwin {

// The toolbox's pointer options.
struct PointerOptions {
  bool FieldAndLimit = false;  // "Zoom / Lim.Mag."
  bool Equatorial = false;     // "Equatorial coord."
  bool Constellation = false;  // "Cons"
  bool AtlasCharts = false;    // "Charts"
  bool Horizontal = false;     // "Horizontal coord."
  bool Galactic = false;       // "Galactic coord."
  bool Ecliptic = false;       // "Ecliptic coord."
  bool RiseTransitSet = false; // "Rise, transit, set"
  bool LabelMode = false;      // "Do not use caption" or "Full screen"
  // The style of the equatorial piece: "hh mm ss.s", "hh mm.mm" (the
  // default) or "hh.hhhhh".
  enum class EquatorialStyle { Seconds, Minutes, Decimal };
  EquatorialStyle Style = EquatorialStyle::Minutes;
};

// The options as the toolbox's controls hold them (Check9(0..8),
// Check1(15), Option11(0..2)).
PointerOptions ToolboxPointerOptions();

// The line for the position (right ascension in hours, declination in
// degrees) as built before it is shown: in label mode the pieces are
// separated by line breaks; in caption mode the caller strips every blank.
QString PointerLineText(float nar, float ndec, const PointerOptions& options);

// Builds the pointer information line for the position with the toolbox's
// options and shows it: in the pointer label (label mode) or, stripped of
// every blank, as the map window's caption.
void puntero(float nar, float ndec);

}  // namespace mapwin
