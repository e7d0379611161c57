#pragma once
// A one-line edit's own messages.
#include "ui/win32/controls/ChildWindow.h"

namespace kavel::win32 {

class EditControl : public ChildWindow {
 public:
  using ChildWindow::ChildWindow;

  void SetPasswordChar(wchar_t character) const { Edit_SetPasswordChar(Get(), character); }
  void SelectAll() const { Edit_SetSel(Get(), 0, -1); }
};

}  // namespace kavel::win32
