#pragma once
// A control's window as its binder speaks to it: what every kind of window understands. It does not own the
// window, which its parent destroys. Each kind's own messages are in its typed handle (EditControl,
// ComboBoxControl, TabControl, StatusBarControl, ToolTipControl), so that a message of one kind cannot be
// sent to another kind's window.
#include <windows.h>

#include <windowsx.h>

#include <string>

namespace kavel::win32 {

class ChildWindow {
 public:
  explicit ChildWindow(HWND window) : window_(window) {}

  HWND Get() const { return window_; }
  explicit operator bool() const { return window_ != nullptr; }

  std::wstring Text() const {
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(window_)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(window_, text.data(), static_cast<int>(text.size()))));
    return text;
  }
  void SetText(const std::wstring& text) const { ::SetWindowTextW(window_, text.c_str()); }

  // While the window is still being built, nothing is drawn again.
  void SetFont(HFONT font, bool redraw) const { SetWindowFont(window_, font, redraw ? TRUE : FALSE); }

 private:
  HWND window_;
};

}  // namespace kavel::win32
