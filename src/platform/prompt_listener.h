// A listener told of every question to the user: every box and dialog is
// asked for through platform::prompts(), which calls the listener just before
// it returns the prompts, so before the question shows. The telescope's hand
// pad listens: a box takes the mouse from the pad, so a held motion stops.
#pragma once

#include <functional>

namespace platform {

// nullptr removes the listener.
void SetPromptListener(std::function<void()> listener);

}  // namespace platform
