// Compact controls for a window laid out in small metrics: its texts in a
// small sans font, and its tabs, buttons, boxes and layouts with less room
// around their texts than the application's style gives them. The room
// still holds every text whole. Every other window keeps the style's own
// sizes, and painting stays the application style's (with the flat faces of
// the red colours when they are on).
#pragma once

class QFont;
class QWidget;

namespace platform {

// The texts' font of a compact window: 8.25 points of "Arial" as the
// platform draws it (Liberation Sans, else the default sans font).
QFont CompactFont();

// Gives the controls in `window` the compact sizes from now on (the font is
// the window's own). The first call adds the compact sizes to the
// application's style, once.
void UseCompactControls(QWidget* window);

// Whether a widget sits in a window given to UseCompactControls.
bool HasCompactControls(const QWidget* widget);

}  // namespace platform
