// The altitude strip under the all-sky view on the map window: how high the
// target (core::TargetRA, core::TargetDec), the Sun and the Moon stand every
// hour over the 60 hours around the map time, on a background that tells day,
// twilight, moonlight and dark night apart, with a line at the present
// instant. Drawn directly on the strip's surface, without the general graph
// routine; ShowHorizontalEphemeris(MapStrip) draws it on the map window's
// strip picture.
#pragma once

#include "platform/drawing_surface.h"
#include "timeplots/horizontal_sample.h"

#include <QString>

#include <array>

namespace timeplots {

// Julian day (UT) of 0h of day 0 of the map time's month: the strip's time
// origin (x = Julian day - origin), written by every drawing of the strip.
extern double AltitudeStripOriginJD;

inline constexpr int kStripSamples = 61;
// One hour of the strip: x (days from the origin) and the three heights.
struct StripRow {
  double X = 0;
  float Height = 0;
  float SunHeight = 0;
  float MoonHeight = 0;
};
using StripRows = std::array<StripRow, kStripSamples>;

// The samples of the map time split into parts: every hour from 30 hours
// before to 30 hours after the whole hour of the map time, at the observing
// site, for the target's J2000 place. Sets AltitudeStripOriginJD.
StripRows ComputeStripRows(const MapTimeParts& parts, float ra, float dec);

// The background of one hour by the Sun's and the Moon's heights: day, Moon
// up, twilight, or nothing (dark night: the black under it shows).
inline constexpr platform::Colour kNoStripBox = -1;
platform::Colour StripBackground(float sunHeight, float moonHeight);

inline constexpr char kStripCaption[] = "Left click on this plot to change the date and time   ";

// Draws the strip of the rows on a surface, with the present-time line at
// the Julian day presentJD (UT).
void DrawAltitudeStrip(platform::DrawingSurface& surface, const StripRows& rows, double presentJD);

}  // namespace timeplots
