// The Shift/Ctrl/Alt bit set that mouse and key handlers receive with an
// event: Shift 1, Ctrl 2, Alt 4. Many window managers take Alt-drags for
// themselves, so the Meta key counts as Alt.
#pragma once

#include <QtCore/qnamespace.h>

#include <cstdint>

namespace platform {

inline constexpr int16_t kShiftMask = 1;
inline constexpr int16_t kCtrlMask = 2;
inline constexpr int16_t kAltMask = 4;

// The bit set of the modifiers held (Meta as Alt; the keypad flag ignored).
int16_t ShiftState(Qt::KeyboardModifiers modifiers);

}  // namespace platform
