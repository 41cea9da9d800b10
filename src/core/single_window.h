// The pattern of a window that is open once at a time. A window class derives
// from SingleWindow<Window> after its Qt base: its constructor makes it the
// window that Existing() returns, and Forget() or its destructor clears that
// again. Instance() makes the window when there is none (a window that opens
// otherwise, or must load after it is made, defines its own).
#pragma once

namespace core {

template <class Window>
class SingleWindow {
 public:
  SingleWindow(const SingleWindow&) = delete;
  SingleWindow& operator=(const SingleWindow&) = delete;

  // The window when it exists, else nullptr.
  static Window* Existing() { return current_ == nullptr ? nullptr : static_cast<Window*>(current_); }

 protected:
  SingleWindow() { current_ = this; }
  ~SingleWindow() { Forget(); }

  // The window, made with new when there is none.
  static Window& Instance() {
    if (current_ == nullptr) new Window;
    return *Existing();
  }

  // From now on Existing() no longer returns this window.
  void Forget() {
    if (current_ == this) current_ = nullptr;
  }

 private:
  static inline SingleWindow* current_ = nullptr;
};

}  // namespace core
