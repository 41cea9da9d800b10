/*
 * Folds Qt's modifier flags into one small bit set; Ctrl and Meta held together give 2 | 4 = 6.
 */
#include "platform/shift_state.h"

namespace platform {

int16_t ShiftState(Qt::KeyboardModifiers modifiers) {
  return static_cast<int16_t>(((modifiers & Qt::ShiftModifier) ? kShiftMask : 0) |
                              ((modifiers & Qt::ControlModifier) ? kCtrlMask : 0) |
                              ((modifiers & (Qt::AltModifier | Qt::MetaModifier)) ? kAltMask : 0));
}

}  // namespace platform
