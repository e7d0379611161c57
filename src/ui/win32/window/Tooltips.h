#pragma once
// The hints of the form's controls, shown as tooltips. The tooltip window is made when first needed: when the
// mouse first comes over the window. The main window owns it and destroys it.
#include <windows.h>

#include "ui/win32/controls/ToolTipControl.h"
#include "ui/win32/window/BinderSet.h"

namespace kavel::win32 {

class Tooltips {
 public:
  explicit Tooltips(const BinderSet& binders) : binders_(binders) {}

  // Makes the tooltip window and a tool for each hint, once.
  void Ensure(HWND owner, HINSTANCE instance, HFONT font);
  // A control was placed again: the tool over its place follows it.
  void Follow(const ControlBinder& binder) const;
  void SetFont(HFONT font) const;
  void ColorsChanged() const;
  // The main window is gone, and the tooltip window with it.
  void Forget() { tooltip_ = ToolTipControl(nullptr); }

 private:
  const BinderSet& binders_;
  ToolTipControl tooltip_{nullptr};
};

}  // namespace kavel::win32
