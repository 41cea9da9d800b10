// The one move of the main chart's centre. Every command, click, key and
// window that moves the main chart goes through MoveChartCentre, so that the
// active object always follows the centre: either the object the command went
// to, or the custom point "[Custom]" at the new centre. Only the start's load
// of the stored centre and the drawing's own clamps (the origin of the
// equatorial frame, the projection's poles) write the centre elsewhere;
// tools/check_layers.py holds that.
#pragma once

namespace mapwin {

// What the active object becomes when the centre moves.
enum class CentreObject {
  // "[Custom]" at the new centre: the record's place in plain decimals (see
  // catalog::DecimalPlaceTexts), its first name "[Custom]", the toolbox's
  // Object, RA and Dec boxes and its title strip following.
  Custom,
  // The object the command went to, which the caller has just made the
  // active object and shown; the centre takes its name.
  Named,
};

// Moves the main chart's centre to (ra, dec) (hours, degrees) in the current
// and the saved chart state, and the active object with it. The right
// ascension is brought into 0 .. 24 h, 24 h itself left out: one a hair
// below 0 h is 0 h, and so is a custom centre a hair above it. Draws
// nothing: the caller redraws as its command does.
void MoveChartCentre(float ra, float dec, CentreObject follows = CentreObject::Custom);
// Moves the centre to the active object's own place, the one its record
// gives, keeping it the active object ("[Custom]" stays the custom point).
void MoveChartCentreToActiveObject();

}  // namespace mapwin
