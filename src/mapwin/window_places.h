// Where the program's new windows open: where they cover least of what the
// user works with, the toolbox and the middle of the map.
#pragma once

#include <QPoint>
#include <QSize>

namespace mapwin {

// Where a new window whose outer frame has `frameSize` opens (its frame's
// top-left corner): at `preferred` when it covers nothing of the toolbox
// there, else where it covers least of the toolbox and of the map's centre
// (the middle third of the map window each way), inside the available area
// of the map window's screen.
QPoint PlaceCoveringLeast(const QSize& frameSize, const QPoint& preferred);

}  // namespace mapwin
