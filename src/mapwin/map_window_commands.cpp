// The map window's commands that the toolbox and the other windows reach,
// directly or through core::Hooks().
#include "mapwin/map_window.h"

#include "core/app_hooks.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <cmath>

namespace mapwin {

namespace {

// The full-screen window reaches past the screen's edges by these margins.
constexpr double kFullScreenLeftTwips = -100;
constexpr double kFullScreenTopTwips = -400;
constexpr double kFullScreenExtraWidthTwips = 200;

MapWindow* ExistingMapWindow() { return dynamic_cast<MapWindow*>(CurrentMapView()); }

using platform::TwipsToWholePixels;

QRect ScreenOf(const QWidget& widget) {
  const QScreen* screen = widget.screen() != nullptr ? widget.screen() : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry() : QRect();
}

// Places the window's outer frame (title bar and border included).
void SetOuterGeometry(QWidget& window, const QRect& outer) {
  const QSize frameExtra = window.frameGeometry().size() - window.size();
  window.move(outer.topLeft());
  window.resize(std::max(1, outer.width() - frameExtra.width()), std::max(1, outer.height() - frameExtra.height()));
}

template <class Action>
auto OnMapWindow(Action action) {
  return [action](auto... args) {
    if (MapWindow* map = ExistingMapWindow()) action(*map, args...);
  };
}

}  // namespace

void SetMapFullScreen(MapWindow& map, bool on) {
  const bool shown = map.isVisible();
  if (on) {
    map.setWindowState(Qt::WindowNoState);
    map.Label5->setText(QStringLiteral(" "));
    map.Label5->show();
    map.setWindowFlag(Qt::FramelessWindowHint, true);
    const QRect screen = ScreenOf(map);
    SetOuterGeometry(map, QRect(screen.left() + TwipsToWholePixels(kFullScreenLeftTwips), screen.top() + TwipsToWholePixels(kFullScreenTopTwips),
                                screen.width() + TwipsToWholePixels(kFullScreenExtraWidthTwips), screen.height()));
  } else {
    map.setWindowFlag(Qt::FramelessWindowHint, false);
    map.setWindowState(Qt::WindowMaximized);
    map.Label5->hide();
  }
  // Changing the window's flags hides it.
  if (shown) map.show();
}

void PlaceMapWindow(MapWindow& map, double left, double top, double width, double height) {
  map.setWindowState(Qt::WindowNoState);
  SetOuterGeometry(map, QRect(TwipsToWholePixels(left), TwipsToWholePixels(top), TwipsToWholePixels(width), TwipsToWholePixels(height)));
}

void SetMapFullScreen(bool on) {
  if (MapWindow* map = ExistingMapWindow()) SetMapFullScreen(*map, on);
}

void PlaceMapWindow(double left, double top, double width, double height) {
  if (MapWindow* map = ExistingMapWindow()) PlaceMapWindow(*map, left, top, width, height);
}

void RegisterMapWindowHooks() {
  core::AppHooks& hooks = core::Hooks();
  hooks.Map.SetMapWindowEnabled = OnMapWindow([](MapWindow& map, bool enabled) { map.setEnabled(enabled); });
  hooks.Map.MaximizeMapWindow = OnMapWindow([](MapWindow& map) { map.showMaximized(); });
  hooks.Map.HideMapWindow = OnMapWindow([](MapWindow& map) { map.hide(); });
  hooks.Map.SetMapBackgroundPicture = [](const QString& path) {
    // An empty path, or a file that is no readable picture, leaves the map
    // without a picture.
    QImage picture;
    if (!path.isEmpty()) picture.load(path);
    if (MapWindow* map = ExistingMapWindow()) map->SetBackgroundPicture(picture);
    return path.isEmpty() || !picture.isNull();
  };
  if (MapWindow* map = ExistingMapWindow()) map->RegisterPopupHooks();
}

}  // namespace mapwin
