// The colour schemes of the toolbox's colour tab and the swatches that edit
// single entries of the screen colours.
#pragma once

#include "core/colour_tables.h"

#include <array>

namespace core {

// The five scheme buttons, in the order the colour tab shows them.
enum class ColourScheme { Standard = 0, Night = 1, Chart = 2, Custom = 3, AllRed = 4 };
inline constexpr int kColourSchemeCount = 5;
inline constexpr int kSwatchCount = 32;

// The ScreenColours entry each swatch (0..31) edits.
inline constexpr std::array<int, kSwatchCount> kSwatchEntries = {15, 17, 16, 18, 19, 20, 21, 23, 24, 25, 28,
                                                                   29, 30, 31, 32, 26, 34, 33, 35, 36, 11, 13,
                                                                   12, 0,  10, 9,  6,  7,  8,  22, 44, 45};

// The entry a swatch edits; -1 for a number outside 0..31.
int SwatchEntry(int swatch);

// The screen colours after choosing a scheme: every scheme but "Custom"
// starts from `base` (the built-in colours) and sets its own entries;
// "Custom" keeps `current` as it is.
ColourTable SchemeColours(ColourScheme scheme, const ColourTable& base, const ColourTable& current);

// What a scheme sets besides the table: the back colour of the map's
// information card and whether stars are coloured by spectral type ("Spec").
// "Custom" changes neither (hasCardColour false).
struct SchemeExtras {
  bool Changes = false;
  int32_t CardColour = 0;
  bool SpectralColours = false;
};
SchemeExtras SchemeExtrasOf(ColourScheme scheme);

// Whether the colours are red night colours, which keep the eyes
// dark-adapted: the window entries the toolbox's repaint uses (6 to 10 and
// 15) are all pure reds (green and blue 0, no desktop colour). That holds
// after "Night" or "All red", at a start on colours saved from them, and for
// custom colours edited to pure reds.
bool HasRedNightColours(const ColourTable& table);

}  // namespace core
