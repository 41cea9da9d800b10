#include "platform/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

// Windows the fit leaves alone: menus, tool tips, the splash window and the
// like, which place themselves.
bool IsFittedWindow(const QWidget& widget) {
  if (!widget.isWindow()) return false;
  switch (widget.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
      return true;
    default:
      return false;
  }
}

// The time the window manager takes to frame a window that was just shown:
// the fit is made again once it has.
constexpr int kFrameDelayMs = 150;

class ScreenFitFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Resize) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || !IsFittedWindow(*widget) || !widget->isVisible()) return false;
    // After the event has done its work: a window's own handlers size and
    // place it first.
    QPointer<QWidget> window(widget);
    QTimer::singleShot(0, widget, [window] {
      if (window != nullptr && window->isVisible()) FitWindowToScreen(*window);
    });
    if (type == QEvent::Show) {
      QTimer::singleShot(kFrameDelayMs, widget, [window] {
        if (window != nullptr && window->isVisible()) FitWindowToScreen(*window);
      });
    }
    return false;
  }
};

bool gInstalled = false;

}  // namespace

QRect FitFrameInArea(const QRect& frame, const QRect& area) {
  if (area.isEmpty()) return frame;
  QRect fitted(frame.topLeft(), QSize(std::min(frame.width(), area.width()), std::min(frame.height(), area.height())));
  if (fitted.right() > area.right()) fitted.moveRight(area.right());
  if (fitted.bottom() > area.bottom()) fitted.moveBottom(area.bottom());
  if (fitted.left() < area.left()) fitted.moveLeft(area.left());
  if (fitted.top() < area.top()) fitted.moveTop(area.top());
  return fitted;
}

QPoint LeastCoveringPlace(const QSize& size, const QRect& area, const std::vector<QRect>& avoid) {
  const int left = area.left();
  const int right = area.right() + 1 - size.width();
  const int middleX = area.left() + (area.width() - size.width()) / 2;
  const int top = area.top();
  const int bottom = area.bottom() + 1 - size.height();
  const int middleY = area.top() + (area.height() - size.height()) / 2;
  const QPoint places[] = {{right, top},   {right, bottom}, {right, middleY}, {middleX, top},
                           {middleX, bottom}, {left, top},  {left, bottom},  {left, middleY}};
  QPoint best = places[0];
  long long least = std::numeric_limits<long long>::max();
  for (const QPoint& place : places) {
    const QRect frame = FitFrameInArea(QRect(place, size), area);
    long long covered = 0;
    for (const QRect& other : avoid) {
      const QRect shared = frame.intersected(other);
      if (!shared.isEmpty()) covered += static_cast<long long>(shared.width()) * shared.height();
    }
    if (covered < least) {
      least = covered;
      best = frame.topLeft();
    }
  }
  return best;
}

QRect AvailableArea(const QWidget& window) {
  const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

QSize RoomOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return QSize(1024, 768);
  return screen->availableGeometry().size() - QSize(2 * kBorderAllowance, kCaptionAllowance + kBorderAllowance);
}

QRect OuterFrame(const QWidget& window) {
  QRect frame = window.frameGeometry();
  // Not framed yet (or never, by a window system that draws no frames): the
  // caption bar it will have counts all the same.
  if (frame == window.geometry() && !window.windowFlags().testFlag(Qt::FramelessWindowHint)) {
    frame.setTop(frame.top() - kCaptionAllowance);
  }
  return frame;
}

void FitWindowToScreen(QWidget& window) {
  // A maximized or full-screen window is fitted by the window system; moved
  // or resized here it would become a normal window again.
  if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const QRect area = AvailableArea(window);
  if (area.isEmpty()) return;
  const QRect frame = OuterFrame(window);
  const QRect fitted = FitFrameInArea(frame, area);
  if (fitted == frame) return;
  // The frame's decorations around the window's own rectangle.
  const QSize decorations = frame.size() - window.size();
  if (fitted.size() != frame.size()) {
    const QSize inner = fitted.size() - decorations;
    const QSize least = window.minimumSize();
    if (least.width() > inner.width() || least.height() > inner.height()) {
      window.setMinimumSize(std::min(least.width(), inner.width()), std::min(least.height(), inner.height()));
    }
    window.resize(inner);
  }
  // move() places the window's frame, where the window system gave it one.
  window.move(fitted.topLeft() + (window.frameGeometry().topLeft() - frame.topLeft()));
}

void InstallScreenFit() {
  if (gInstalled || QCoreApplication::instance() == nullptr) return;
  gInstalled = true;
  QCoreApplication::instance()->installEventFilter(new ScreenFitFilter(QCoreApplication::instance()));
}

}  // namespace platform
