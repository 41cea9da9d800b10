// The colour tables: every colour the program paints, on its windows and on its
// charts, is one of 46 colour numbers. A colour number is either a direct colour
// (red + 256 x green + 65536 x blue) or a desktop system colour (hexadecimal
// 80000000 plus the index of the desktop colour), resolved when a control is
// painted.
#pragma once

#include <array>
#include <cstdint>

namespace core {

inline constexpr int kColourCount = 46;

// 46 colour numbers, entries 0 to 45; assignment copies the whole table.
using ColourTable = std::array<int32_t, kColourCount>;

// Direct colour from its components (each 0..255).
constexpr int32_t RgbColour(int red, int green, int blue) {
  return static_cast<int32_t>(red + 256 * green + 65536 * blue);
}

// System colours: hexadecimal 80000000 plus the desktop colour's index. As
// signed 32-bit values they are negative.
constexpr int32_t SystemColour(int index) {
  return static_cast<int32_t>(0x80000000u + static_cast<uint32_t>(index));
}
inline constexpr int32_t kButtonFace = SystemColour(15);
inline constexpr int32_t kWindowBackground = SystemColour(5);
inline constexpr int32_t kWindowText = SystemColour(8);
inline constexpr int32_t kMenuText = SystemColour(7);
inline constexpr int32_t kButtonText = SystemColour(18);

inline constexpr int32_t kWhite = RgbColour(255, 255, 255);
inline constexpr int32_t kBlack = RgbColour(0, 0, 0);

constexpr bool IsSystemColour(int32_t colour) { return colour < 0; }

// True for a direct colour (0..FFFFFF) or a system colour of a desktop colour
// index 0..30; anything else is not a colour the program can paint.
constexpr bool IsValidColour(int32_t colour) {
  if (colour >= 0) {
    return colour <= 0xFFFFFF;
  }
  const uint32_t index = static_cast<uint32_t>(colour) - 0x80000000u;
  return index <= 30;
}

// The colours in force: windows and every screen chart are painted from it.
extern ColourTable ScreenColours;
// The built-in colours, copied right after the start-up defaults filled
// ScreenColours; the colour schemes start from it. Never changed afterwards.
extern ColourTable SchemeBaseColours;
// The table the renderer receives for printing and the print preview.
extern ColourTable PrintColours;

// The built-in colour of every entry.
const ColourTable& BuiltInColours();

// Start-up colours: ScreenColours := the built-in colours, then a whole copy
// into SchemeBaseColours.
void SetDefaultColours();

// The black-on-white colour set of prints and chart copies, written over a
// table: entry 4 button text, entry 5 button face, entries 11, 13 to 16 and
// 21 white, entries 12, 17 to 20 and 23 to 36 black; the others (0 to 3, 6
// to 10, 22, 37 to 45) are kept.
void ApplyMonochromeColours(ColourTable& table);

// Fills PrintColours as the print commands do before a print or a preview:
// the black-on-white set over the table; then, unless monochrome printing is
// chosen, the whole table becomes a copy of ScreenColours.
void FillPrintColours(bool monochrome);

}  // namespace core
