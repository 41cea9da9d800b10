// Flat faces for the red night colours: the controls' faces, frames, marks
// and scroll bars painted in their palette colours alone, flat, with
// one-pixel outlines, instead of the style's gradients, bevels and light
// lines. With a palette of pure reds every pixel of a control is then a pure
// red. Off, the application's style paints as it always does.
#pragma once

namespace platform {

// Turns the flat faces on or off for every window. The first time they are
// turned on, the application's style is wrapped once (every control is
// polished again then); afterwards turning them on or off costs nothing but
// the windows' repaint.
void PaintFacesFlat(bool on);
bool FacesPaintedFlat();

}  // namespace platform
