// The print dialog's boxes that act beyond the dialog: the chart drawings
// that name the dialog as their owner read its "Planets and solar system
// bodies" box, its galaxies box and, on the printed page, its deep-sky boxes,
// and every printed drawing, whoever owns it, reads its "Force black and
// white (paper)" box. The dialog writes them
// here as the user changes them; the renderer's callers read them from here,
// so that the values hold whether the dialog has been opened or not.
#pragma once

#include <QString>

namespace core {

// The deep-sky boxes that the atlas window and the print dialog share: the
// magnitude limits by kind (a box is filled when its trimmed text is not
// empty), the smallest double-star separation and planetary-nebula size
// (arc seconds), and the type check boxes.
struct DeepSkyBoxes {
  QString GlobularClusters;   // Text1(7)
  QString OpenClusters;       // Text1(8)
  QString PlanetaryNebulae;   // Text1(9)
  QString DoubleStars;        // Text1(10)
  QString VariableStars;      // Text1(11)
  QString DoubleSeparation;   // Text1(12)
  QString PlanetarySize;      // Text1(15)
  QString GalaxyClusters;     // Text1(20)
  bool NonexUvsob = false;    // "NONEX / UVSOB", Check1(3)
  bool Quasars = false;       // "Quasars", Check1(4)
  bool RadioSources = false;  // "Radiosources", Check1(5)
  bool Asterisms = false;     // "Asterisms", Check1(6)
  bool Associations = false;  // "ASSOC", Check1(9)
};

struct PrintDialogBoxes {
  // "Planets and solar system bodies" (Check1(0)), ticked at start.
  bool SolarSystemBodies = true;
  // The galaxies box (Text1(6)) as typed, empty at start.
  QString GalaxyLimitText;
  // "Force black and white (paper)" (Check2), unticked at start.
  bool ForceBlackAndWhite = false;
  // The deep-sky boxes of "Plot deep sky object up to these magnitudes" and
  // the type check boxes beside them, which crop what a print from the
  // dialog shows; "GALCL" (Check1(1)) shows galaxy clusters.
  DeepSkyBoxes DeepSky = DialogDeepSkyBoxes();
  bool GalaxyClusters = false;

  // The dialog's boxes as it opens: the separation "0.5", the size "1".
  static DeepSkyBoxes DialogDeepSkyBoxes() {
    DeepSkyBoxes boxes;
    boxes.DoubleSeparation = QStringLiteral("0.5");
    boxes.PlanetarySize = QStringLiteral("1");
    return boxes;
  }
};

extern PrintDialogBoxes PrintChartBoxes;

// Puts the boxes back to the dialog's initial values.
void ResetPrintChartBoxes();

}  // namespace core
