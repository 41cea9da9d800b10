#include "platform/focus_leave.h"

#include <QApplication>
#include <QTimer>

namespace platform {

FocusLeaveRule::FocusLeaveRule(QWidget* box, QObject* parent) : QObject(parent), box_(box) {
  connect(qApp, &QApplication::focusChanged, this, &FocusLeaveRule::FocusChanged);
}

void FocusLeaveRule::FocusChanged(QWidget* old, QWidget* now) {
  if (box_ == nullptr) return;
  if (now == box_) {
    // Back in the box from another program: the box never lost the focus
    // to another of the program's widgets.
    if (pending_) {
      pending_ = false;
    } else if (Entered) {
      Entered();
    }
    return;
  }
  if (old == box_ || (pending_ && now != nullptr)) {
    pending_ = true;
    QTimer::singleShot(0, this, &FocusLeaveRule::Decide);
  }
}

void FocusLeaveRule::Decide() {
  if (!pending_ || IsBusy() || box_ == nullptr) return;
  // The program lost activation: wait for the user to come back.
  if (QApplication::activeWindow() == nullptr) return;
  pending_ = false;
  if (QApplication::focusWidget() == box_) return;
  if (Left) Left();
}

void FocusLeaveRule::SettleNow() {
  if (IsBusy() || box_ == nullptr || !(pending_ || box_->hasFocus())) return;
  pending_ = false;
  if (Left) Left();
}

}  // namespace platform
