// Twips: the layout unit of window sizes and thresholds, 1440 per inch. On
// screen one logical pixel is 15 twips.
#pragma once

namespace platform {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kTwipsPerInch = 1440;

double TwipsToPixels(double twips);
double PixelsToTwips(double pixels);
// Twips as the nearest whole number of pixels (a widget's size).
int TwipsToWholePixels(double twips);

}  // namespace platform
