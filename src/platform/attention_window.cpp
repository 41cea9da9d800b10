#include "platform/attention_window.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// The held windows, the latest last.
std::vector<QPointer<QWidget>>& Held() {
  static std::vector<QPointer<QWidget>> held;
  return held;
}

QWidget* AttentionWindow() {
  std::vector<QPointer<QWidget>>& held = Held();
  for (auto it = held.rbegin(); it != held.rend(); ++it) {
    if (*it != nullptr && (*it)->isVisible()) return *it;
  }
  return nullptr;
}

// Sees every key and mouse press of the program: one on a disabled window
// brings the held window forward instead (the release of such a click is
// spent too).
class DisabledWindowInput : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick: break;
      default: return false;
    }
    if (!watched->isWidgetType()) return false;
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    if (window->isEnabled()) return false;
    const QWidget* held = AttentionWindow();
    if (held == nullptr || held == window) return false;
    // The disabled window would drop the event: it is spent here.
    return BringAttentionWindowForward();
  }
};

}  // namespace

void HoldAttention(QWidget& window) {
  // One filter for the application's life.
  static QPointer<DisabledWindowInput> filter;
  if (filter == nullptr && qApp != nullptr) {
    filter = new DisabledWindowInput;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
  }
  ReleaseAttention(window);
  Held().emplace_back(window.window());
}

void ReleaseAttention(QWidget& window) {
  std::vector<QPointer<QWidget>>& held = Held();
  held.erase(std::remove_if(held.begin(), held.end(),
                            [&window](const QPointer<QWidget>& w) { return w == nullptr || w == window.window(); }),
             held.end());
}

bool BringAttentionWindowForward() {
  QWidget* window = AttentionWindow();
  if (window == nullptr) return false;
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->raise();
  window->activateWindow();
  return true;
}

}  // namespace platform
