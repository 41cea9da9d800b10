// What happens to the visibility and state of the windows of one kind, in
// order: "shown", "hidden" and "minimized", as the windows receive them.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QStringList>
#include <QWidget>

namespace testsupport {

template <class Window>
class WindowEvents : public QObject {
 public:
  WindowEvents() { QCoreApplication::instance()->installEventFilter(this); }
  ~WindowEvents() override { QCoreApplication::instance()->removeEventFilter(this); }
  WindowEvents(const WindowEvents&) = delete;
  WindowEvents& operator=(const WindowEvents&) = delete;

  QStringList Seen;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = dynamic_cast<Window*>(watched);
    if (window == nullptr) return false;
    switch (event->type()) {
      case QEvent::Show: Seen << QStringLiteral("shown"); break;
      case QEvent::Hide: Seen << QStringLiteral("hidden"); break;
      case QEvent::WindowStateChange:
        if (window->windowState() & Qt::WindowMinimized) Seen << QStringLiteral("minimized");
        break;
      default: break;
    }
    return false;
  }
};

}  // namespace testsupport
