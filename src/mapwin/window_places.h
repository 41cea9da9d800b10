// Where the program's new windows open: where they cover least of what the
// user works with, the toolbox and the middle of the map.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace mapwin {

// Where a new window whose outer frame has `frameSize` opens (its frame's
// top-left corner): at `preferred` when it covers nothing of the toolbox
// there, else where it covers least of the toolbox and of the map's centre
// (MapCentre), inside the available area of the map window's screen.
QPoint PlaceCoveringLeast(const QSize& frameSize, const QPoint& preferred);

// The middle third of the map window's frame each way, which new windows
// keep clear of where they can.
QRect MapCentre(const QRect& mapFrame);

// Moves a top-level window so that its outer frame, caption bar included
// (platform::OuterFrame), opens where PlaceCoveringLeast puts a frame of its
// size; `preferred` is the place of the frame's top-left corner that the
// window has of its own.
void PlaceWindowCoveringLeast(QWidget& window, const QPoint& preferred);
// The same for a window that has no place of its own: it prefers the top-left
// corner of its screen's available area.
void PlaceWindowCoveringLeast(QWidget& window);

// Moves a top-level window to `place`, a place of its own that is not a fixed
// corner of the screen (centred on the screen or on the map, say), keeping
// it inside its screen's available area: moved back inside, and made smaller
// only when it is larger than that area.
void PlaceWindowOnScreen(QWidget& window, const QPoint& place);

}  // namespace mapwin
