// A window that disables the program's main windows (the map and the
// toolbox) while it is open wants the user's attention: the help reader, the
// observing list, the horizon editor, a report. The window manager may still
// raise a disabled main window over it (a click on its title bar), and a
// disabled window takes no input: a key or a mouse press on any window that
// is disabled while such a window is held brings the held window forward, so
// the user always finds the way back to it.
#pragma once

class QWidget;

namespace platform {

// `window` has disabled the main windows and wants the user's attention. The
// window brought forward is the latest one held that is shown.
void HoldAttention(QWidget& window);
// `window` has enabled the main windows again.
void ReleaseAttention(QWidget& window);
// Brings the window that holds the user's attention forward (out of its
// minimized state, raised and made active); false when no held window is
// shown.
bool BringAttentionWindowForward();

}  // namespace platform
