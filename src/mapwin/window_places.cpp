/*
 * Chooses where top-level windows open and moves them there. PlaceWindowCoveringLeast measures the
 * outer frame, PlaceCoveringLeast weighs it against the toolbox and the middle of the map, and
 * move() applies the result. PlaceWindowOnScreen takes the place it is given and fits the window
 * in afterwards. The toolbox and the map are looked up afresh on each call.
 */
#include "mapwin/window_places.h"

#include "core/app_hooks.h"
#include "mapwin/map_view.h"
#include "platform/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <optional>
#include <vector>

namespace mapwin {

QPoint PlaceCoveringLeast(const QSize& frameSize, const QPoint& preferred) {
  std::optional<QRect> toolbox;
  if (const auto& frame = core::Hooks().Program.ToolboxFrame) toolbox = frame();
  // Without a toolbox frame, or with no overlap, the preferred place stands unchanged, even over
  // the map's centre.
  if (!toolbox || !toolbox->intersects(QRect(preferred, frameSize))) return preferred;
  std::vector<QRect> avoid = {*toolbox};
  const auto* map = dynamic_cast<const QWidget*>(CurrentMapView());
  QRect area;
  if (map != nullptr) {
    const QRect frame = map->frameGeometry();
    avoid.push_back(MapCentre(frame));
    area = platform::AvailableArea(*map);
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  return platform::LeastCoveringPlace(frameSize, area, avoid);
}

QRect MapCentre(const QRect& mapFrame) {
  // Integer division: a 1000 by 700 frame at (0, 0) gives a 333 by 233 rectangle at (333, 233).
  return QRect(mapFrame.left() + mapFrame.width() / 3, mapFrame.top() + mapFrame.height() / 3, mapFrame.width() / 3,
               mapFrame.height() / 3);
}

void PlaceWindowCoveringLeast(QWidget& window, const QPoint& preferred) {
  const QRect frame = platform::OuterFrame(window);
  const QPoint place = PlaceCoveringLeast(frame.size(), preferred);
  // move() places a window's frame, also before the window system has put
  // one around it.
  window.move(place);
}

void PlaceWindowCoveringLeast(QWidget& window) {
  PlaceWindowCoveringLeast(window, platform::AvailableArea(window).topLeft());
}

void PlaceWindowOnScreen(QWidget& window, const QPoint& place) {
  window.move(place);
  platform::FitWindowToScreen(window);
}

}  // namespace mapwin
