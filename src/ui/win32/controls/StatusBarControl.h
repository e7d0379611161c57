#pragma once
// The status bar's own messages (the common controls give no macros for them).
#include <commctrl.h>

#include <string>

#include "ui/win32/controls/ChildWindow.h"

namespace kavel::win32 {

class StatusBarControl : public ChildWindow {
 public:
  using ChildWindow::ChildWindow;

  void UseSimpleMode() const { ::SendMessageW(Get(), SB_SIMPLE, TRUE, 0); }
  // The bar keeps the pointer, not the text: the text must outlive the bar's use of it.
  void SetSimpleText(const std::wstring& text) const {
    ::SendMessageW(Get(), SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(text.c_str()));
  }
};

}  // namespace kavel::win32
