// The rule by which a text box notices that the user left it: the keyboard
// focus moved from the box to another widget of the program.
//
// The decision waits until the event that moved the focus is over, so that
// the program losing activation (the user turned to another program) is told
// apart: then nothing is decided until the user comes back to the program
// and puts the focus on another widget than the box. Coming back into the box
// itself counts as never having left it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace platform {

class FocusLeaveRule : public QObject {
 public:
  // Starts following the program's keyboard focus for `box`.
  FocusLeaveRule(QWidget* box, QObject* parent);

  // The box took the focus from elsewhere (not back after the program was
  // inactive).
  std::function<void()> Entered;
  // The focus went to another widget of the program.
  std::function<void()> Left;
  // While this answers true a pending decision waits (a command of the box
  // that opened a dialog gives the focus back to the box itself).
  std::function<bool()> Busy;

  // Takes a pending decision now, or runs Left when the box holds the focus:
  // the box is about to show other text. Nothing while Busy.
  void SettleNow();
  bool Pending() const { return pending_; }

 private:
  void FocusChanged(QWidget* old, QWidget* now);
  void Decide();
  bool IsBusy() const { return Busy && Busy(); }

  QPointer<QWidget> box_;
  bool pending_ = false;
};

}  // namespace platform
