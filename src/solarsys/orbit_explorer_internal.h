// What the explorer window's files (orbit_explorer.cpp and
// orbit_explorer_controls.cpp) share: the indexes of its fields and tabs and
// the green of its path markers. Not for use outside these files.
#pragma once

#include "core/colour_tables.h"
#include "platform/twips.h"

#include <cstdint>

namespace solarsys::orbit_explorer_internal {

inline constexpr int kFieldCount = 14;
inline constexpr int kElementFields = 11;
inline constexpr int kLastEditedField = 10;
inline constexpr int kHField = 8;
inline constexpr int kGField = 9;
inline constexpr int kCurrentMagnitudeField = 11;
inline constexpr int kBrightestField = 12;
inline constexpr int kBrightestDateField = 13;

enum Tab : int { kElementsTab = 0, kEphemerisTab, kCurrentDataTab, kPathTab, kPropertiesTab, kHorizonTab };

inline constexpr int32_t kGreen = core::RgbColour(0, 255, 0);

using platform::TwipsToWholePixels;

}  // namespace solarsys::orbit_explorer_internal
