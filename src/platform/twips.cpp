/*
 * Converts at a fixed ratio of 15; lround takes halves away from zero, 22.5 twips giving 2.
 */
#include "platform/twips.h"

#include <cmath>

namespace platform {

double TwipsToPixels(double twips) { return twips / kTwipsPerPixel; }
double PixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }

int TwipsToWholePixels(double twips) { return static_cast<int>(std::lround(TwipsToPixels(twips))); }

}  // namespace platform
