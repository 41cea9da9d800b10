// The display options of the toolbox that model code reads outside a chart
// drawing: the two mirror flips and the zenith mode, which the chart
// projection reads on every projected point, and the switches that the deep-sky
// symbols, the solar-system layer and the active object's card read. The
// toolbox keeps these values in step with its controls: the flips and the
// zenith mode through its display boxes' handling, the others through the
// control store, which copies every value written for a mirrored control into
// its option (see core/toolbox_controls.h). Model code reads them here and never
// reaches into a widget or the store.
#pragma once

#include <QString>
#include <cstdint>

namespace core {

struct DisplayOptions {
  int16_t FlipH = 0;   // "Flip H": 1 mirrors the chart left to right
  int16_t FlipV = 0;   // "Flip V": 1 mirrors the chart top to bottom
  int16_t Zenith = 0;  // "Zenith": 1 rotates by the zenith angle instead of the map rotation
  // Mirrored from the control store, each the value of its control (0 while unset).
  int16_t SpectralColours = 0;   // "Spec" (Check1(14)): stars coloured by their spectral letter
  int16_t FullCards = 0;         // "Full cards" (Check1(3)): cards add the description and notes
  int16_t RiseSetOnCards = 0;    // "Rise/set" (Check1(17)): cards end with the one-line summary
  int16_t AlwaysFullTheory = 0;  // "Always use VSOP87" (Option13(1))
};

extern DisplayOptions CurrentDisplayOptions;

// Puts the display options back to their start values (all unticked).
void ResetDisplayOptions();

// Copies a value written for `control` into the display option that mirrors
// it; other controls change nothing. The program's control store calls it on
// every value it stores.
void MirrorDisplayOption(const QString& control, int value);

// Puts the mirrored display options back to 0, as for controls never set.
void ResetMirroredDisplayOptions();

}  // namespace core
