// The hourglass pointer over every window of the program while an object of
// this class lives (a file loading, a list being built).
#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace platform {

class BusyPointer {
 public:
  BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace platform
