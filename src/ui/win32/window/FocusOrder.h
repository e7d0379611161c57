#pragma once
// The keyboard focus in the form's order: Tab and Shift+Tab move it, and the window gives it back where it
// was when it is activated again.
#include <windows.h>

#include "app/model/Form.h"
#include "ui/win32/window/BinderSet.h"

namespace kavel::win32 {

class FocusOrder {
 public:
  FocusOrder(const TForm& form, const BinderSet& binders) : form_(form), binders_(binders) {}

  // Tab and Shift+Tab for the window given. True when the message was one of them and must not be dispatched.
  bool PreTranslate(const MSG& message, HWND window);
  // To the next control of the order that takes the focus, or the one before.
  void Move(bool backwards);
  // WM_ACTIVATE of the window.
  void Activated(HWND window, WPARAM state);

 private:
  const TForm& form_;
  const BinderSet& binders_;
  HWND lastFocus_ = nullptr;  // where the focus was when the window was left
};

}  // namespace kavel::win32
