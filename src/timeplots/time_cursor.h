// The read-out of the Info tab's day plot: for the instant under the pointer,
// its local date and time and the heights above the horizon of the target,
// the Sun and the Moon at the observing site. Model code: it returns the four
// captions, which the toolbox shows in its labels Label8(0) .. Label8(3); the
// map time's sky time, night events and planet table are left as they are.
#pragma once

#include <QString>

#include <optional>

namespace timeplots {

// Entries of the Info tab's body list (Combo1(2)): 0 the target (the active
// object), 1 .. 8 Mercury .. Pluto (planet-table rows 0 .. 7); -1 when no entry
// is chosen (the read-out then takes right ascension 0 h and declination 0).
inline constexpr int kCursorNoEntry = -1;
inline constexpr int kCursorTarget = 0;
inline constexpr int kCursorPluto = 8;

struct TimeCursorReadout {
  QString DateTime;             // Label8(0): "2008 Jan 03 (Thursday) 21h 30.5m "
  QString Target;               // Label8(1): "TARGET:" and the height "#0.0"
  QString Sun;                  // Label8(2): "SUN:" ...
  std::optional<QString> Moon;  // Label8(3): "MOON:" ...; nullopt when the Moon's file cannot be read
  float TargetHeight = 0;       // the target's height, degrees
};

// The read-out of the plot coordinate x (days since PlotOriginJD, UT) for the
// body list's entry. The target's and the planets' J2000 places are taken to
// the equinox of the instant; a planet keeps the place of the map time, only
// its hour angle follows the pointer. The Sun and the Moon are computed at the
// instant.
TimeCursorReadout ShowTimeCursor(float x, int bodyEntry);

}  // namespace timeplots
