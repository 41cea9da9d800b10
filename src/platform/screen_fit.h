// Every window the program opens stays on the screen with its caption bar in
// reach: a window larger than the screen's available area (the screen less
// the panels of the desktop) is made smaller, and one that reaches past an
// edge of that area is moved back inside it, its caption bar first.
//
// The fit is installed once on the application: it looks at every top-level
// window when it is shown, when its size changes and when the window manager
// has put its frame around it. Pop-up menus, tool tips and the splash window
// are left alone.
//
// New windows that the program places itself can be put where they cover
// least of what the user is working with (the toolbox, the map's centre).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace platform {

// The outer frame, window decorations included, that a window of `frame`
// size placed at `frame`'s top-left takes inside `area`: no larger than the
// area, and moved so that it lies wholly inside it (the top-left edge wins
// when the frame cannot fit).
QRect FitFrameInArea(const QRect& frame, const QRect& area);

// Where a frame of `size` covers least of the rectangles to avoid (the sum of
// the areas it shares with them) inside `area`: tried at the area's four
// corners and the middles of its four edges, the right-hand places first, so
// that of places that cover equally little the first tried wins.
QPoint LeastCoveringPlace(const QSize& size, const QRect& area, const std::vector<QRect>& avoid);

// The available area of the screen a window is on (the primary screen's
// when it has none yet); an empty rectangle without any screen.
QRect AvailableArea(const QWidget& window);

// The room the contents of a new framed window have on the primary screen:
// its available area less a caption bar of kCaptionAllowance pixels and
// borders of kBorderAllowance pixels (1024 x 768 without a screen).
inline constexpr int kCaptionAllowance = 32;
inline constexpr int kBorderAllowance = 4;
QSize RoomOnScreen();

// A window's outer frame on the screen: its frame geometry, with a caption
// bar of kCaptionAllowance pixels above it while the window system has put
// no frame around it.
QRect OuterFrame(const QWidget& window);

// Makes a top-level window fit the available area now: smaller when its
// frame is larger than the area (also below a minimum size of its own), and
// moved inside it. A maximized or full-screen window is left as it is.
void FitWindowToScreen(QWidget& window);

// Installs the fit for every top-level window of the application (once;
// later calls do nothing).
void InstallScreenFit();

}  // namespace platform
