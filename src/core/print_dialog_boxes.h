// The print dialog's boxes that act beyond the dialog: the chart drawings
// that name the dialog as their owner read its "Planets and solar system
// bodies" box and its galaxies box, and every printed drawing, whoever owns
// it, reads its "Force black and white (paper)" box. The dialog writes them
// here as the user changes them; the renderer's callers read them from here,
// so that the values hold whether the dialog has been opened or not.
#pragma once

#include <QString>

namespace core {

struct PrintDialogBoxes {
  // "Planets and solar system bodies" (Check1(0)), ticked at start.
  bool SolarSystemBodies = true;
  // The galaxies box (Text1(6)) as typed, empty at start.
  QString GalaxyLimitText;
  // "Force black and white (paper)" (Check2), unticked at start.
  bool ForceBlackAndWhite = false;
};

extern PrintDialogBoxes PrintChartBoxes;

// Puts the boxes back to the dialog's initial values.
void ResetPrintChartBoxes();

}  // namespace core
