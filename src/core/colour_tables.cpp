#include "core/colour_tables.h"

namespace core {

ColourTable ScreenColours{};
ColourTable SchemeBaseColours{};
ColourTable PrintColours{};

const ColourTable& BuiltInColours() {
  static const ColourTable kBuiltIn = {
      kButtonFace,               // 0 help window background
      RgbColour(0, 22, 45),      // 1 help window buttons
      kButtonFace,               // 2 folder setup window background
      RgbColour(0, 0, 128),      // 3 stars over a background picture
      RgbColour(0, 150, 255),    // 4 help label text
      RgbColour(0, 17, 34),      // 5 help label background
      kWindowText,               // 6 text box text
      kWindowBackground,         // 7 text box background
      kButtonFace,               // 8 frames, labels, lists, secondary windows
      kButtonFace,               // 9 command buttons
      kMenuText,                 // 10 label text
      RgbColour(138, 21, 255),   // 11 galactic equator
      RgbColour(128, 64, 0),     // 12 ecliptic
      RgbColour(0, 128, 192),    // 13 horizon
      RgbColour(128, 128, 255),  // 14 information card text without box
      RgbColour(0, 32, 64),      // 15 map background
      RgbColour(0, 32, 64),      // 16 star foreground
      RgbColour(207, 207, 207),  // 17 star background
      RgbColour(0, 0, 0),        // 18 thin grid
      RgbColour(0, 0, 0),        // 19 thick grid
      RgbColour(79, 79, 79),     // 20 cross and zenith tip
      RgbColour(0, 24, 48),      // 21 circle background
      RgbColour(100, 0, 0),      // 22 external circles
      RgbColour(0, 128, 255),    // 23 frame foreground
      RgbColour(0, 128, 0),      // 24 constellation figures
      RgbColour(160, 160, 160),  // 25 grid labels
      RgbColour(255, 0, 0),      // 26 galaxies
      RgbColour(80, 50, 50),     // 27 galaxy clusters, quasars, radio sources
      RgbColour(255, 255, 0),    // 28 open clusters
      RgbColour(255, 0, 255),    // 29 globular clusters
      RgbColour(0, 255, 255),    // 30 planetary nebulae, supernova remnants
      RgbColour(0, 255, 0),      // 31 bright nebulae
      RgbColour(98, 84, 27),     // 32 dark nebulae
      RgbColour(70, 30, 190),    // 33 double stars
      RgbColour(70, 120, 0),     // 34 variable stars and other types
      RgbColour(255, 255, 255),  // 35 catalogue stars
      RgbColour(0, 0, 255),      // 36 nonexistent objects, asterisms
      RgbColour(0, 180, 150),    // 37 NSV variable stars
      RgbColour(130, 80, 40),    // 38 EVS variable stars
      RgbColour(100, 180, 0),    // 39 other catalogue variable stars
      RgbColour(90, 60, 130),    // 40 further chart mark
      RgbColour(0, 255, 0),      // 41 constellation abbreviations
      RgbColour(0, 0, 255),      // 42 observing-list marks, fill
      RgbColour(128, 255, 255),  // 43 observing-list marks, outline
      RgbColour(79, 0, 79),      // 44 Milky Way
      RgbColour(0, 46, 91),      // 45 constellation boundaries
  };
  return kBuiltIn;
}

void SetDefaultColours() {
  ScreenColours = BuiltInColours();
  SchemeBaseColours = ScreenColours;
}

void ApplyMonochromeColours(ColourTable& table) {
  table[4] = kButtonText;
  table[5] = kButtonFace;
  for (int entry : {11, 13, 14, 15, 16, 21}) {
    table[entry] = kWhite;
  }
  table[12] = kBlack;
  for (int entry = 17; entry <= 20; ++entry) {
    table[entry] = kBlack;
  }
  for (int entry = 23; entry <= 36; ++entry) {
    table[entry] = kBlack;
  }
}

void FillPrintColours(bool monochrome) {
  ApplyMonochromeColours(PrintColours);
  if (!monochrome) {
    PrintColours = ScreenColours;
  }
}

}  // namespace core
