#pragma once
// A tooltip window's own messages (the common controls give no macros for them).
#include <commctrl.h>

#include "ui/win32/controls/ChildWindow.h"

namespace kavel::win32 {

class ToolTipControl : public ChildWindow {
 public:
  using ChildWindow::ChildWindow;

  void AddTool(const TTTOOLINFOW& tool) const {
    ::SendMessageW(Get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  void MoveTool(const TTTOOLINFOW& tool) const {
    ::SendMessageW(Get(), TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
};

}  // namespace kavel::win32
