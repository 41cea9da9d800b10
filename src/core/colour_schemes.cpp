#include "core/colour_schemes.h"

#include <initializer_list>
#include <utility>

namespace core {

namespace {

using Entry = std::pair<int, int32_t>;

void Set(ColourTable& table, std::initializer_list<Entry> entries) {
  for (const auto& [entry, colour] : entries) {
    table[static_cast<std::size_t>(entry)] = colour;
  }
}

void SetRange(ColourTable& table, int first, int last, int32_t colour) {
  for (int i = first; i <= last; ++i) {
    table[static_cast<std::size_t>(i)] = colour;
  }
}

constexpr int32_t Red(int red) { return RgbColour(red, 0, 0); }

// The window entries the three dark schemes share (entries 1, 2, 4, 5, 8, 9,
// 10); "Night" and "All red" differ only in the text boxes.
void DarkWindows(ColourTable& t) {
  Set(t, {{0, kButtonFace}, {1, Red(50)}, {2, Red(75)}, {4, Red(255)}, {5, Red(50)}, {8, Red(75)},
          {9, Red(125)}, {10, Red(155)}});
}

// The system-coloured window entries of "Standard" and "Chart".
void SystemWindows(ColourTable& t) {
  Set(t, {{0, kButtonFace}, {2, kButtonFace}, {4, kButtonText}, {5, kButtonFace}, {6, kWindowText},
          {7, kWindowBackground}, {8, kButtonFace}, {9, kButtonFace}, {10, kMenuText}});
}

}  // namespace

int SwatchEntry(int swatch) {
  if (swatch < 0 || swatch >= kSwatchCount) {
    return -1;
  }
  return kSwatchEntries[static_cast<std::size_t>(swatch)];
}

ColourTable SchemeColours(ColourScheme scheme, const ColourTable& base, const ColourTable& current) {
  if (scheme == ColourScheme::Custom) {
    return current;
  }
  ColourTable t = base;
  switch (scheme) {
    case ColourScheme::Standard:
      SystemWindows(t);
      Set(t, {{21, RgbColour(0, 24, 48)}});
      break;
    case ColourScheme::Night:
      DarkWindows(t);
      Set(t, {{6, kBlack}, {7, Red(255)}, {11, Red(60)}, {12, Red(100)}, {13, Red(200)}, {14, Red(255)},
              {15, Red(50)}, {16, Red(100)}, {17, Red(250)}, {18, Red(80)}, {19, Red(120)}, {20, Red(90)},
              {21, kBlack}, {22, Red(60)}, {23, Red(150)}, {24, Red(120)}, {25, Red(255)},
              {26, RgbColour(255, 128, 0)}, {40, Red(180)}, {41, Red(255)}, {44, Red(60)}, {45, Red(60)}});
      SetRange(t, 37, 39, Red(70));
      break;
    case ColourScheme::Chart:
      SystemWindows(t);
      Set(t, {{1, RgbColour(0, 22, 45)}, {11, kWhite}, {12, kBlack}, {13, kWhite}, {14, kWhite}, {15, kWhite},
              {16, kWhite}, {21, kWhite}});
      SetRange(t, 17, 20, kBlack);
      SetRange(t, 22, 41, kBlack);
      SetRange(t, 44, 45, kBlack);
      break;
    case ColourScheme::AllRed:
      DarkWindows(t);
      Set(t, {{6, Red(50)}, {7, Red(200)}, {11, Red(60)}, {12, Red(100)}, {13, Red(200)}, {14, Red(145)},
              {15, kBlack}, {16, Red(100)}, {17, Red(250)}, {18, Red(100)}, {19, Red(60)}, {20, Red(100)},
              {21, kBlack}, {22, Red(75)}, {23, Red(125)}, {24, Red(125)}, {25, Red(100)}, {26, Red(255)},
              {40, Red(180)}, {41, Red(255)}, {44, Red(65)}, {45, Red(65)}});
      SetRange(t, 27, 36, Red(255));
      SetRange(t, 37, 39, Red(70));
      break;
    case ColourScheme::Custom:
      break;
  }
  return t;
}

SchemeExtras SchemeExtrasOf(ColourScheme scheme) {
  switch (scheme) {
    case ColourScheme::Standard:
      return {true, Red(200), true};
    case ColourScheme::Night:
      return {true, Red(200), false};
    case ColourScheme::Chart:
    case ColourScheme::AllRed:
      return {true, RgbColour(180, 180, 180), false};
    case ColourScheme::Custom:
      break;
  }
  return {};
}

bool HasRedNightColours(const ColourTable& table) {
  for (int entry : {6, 7, 8, 9, 10, 15}) {
    const int32_t colour = table[static_cast<std::size_t>(entry)];
    if (IsSystemColour(colour) || (colour & 0xFFFF00) != 0) return false;
  }
  return true;
}

}  // namespace core
