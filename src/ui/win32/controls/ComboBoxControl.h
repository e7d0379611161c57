#pragma once
// A drop-down list's own messages.
#include <string>

#include "ui/win32/controls/ChildWindow.h"

namespace kavel::win32 {

class ComboBoxControl : public ChildWindow {
 public:
  using ChildWindow::ChildWindow;

  void Clear() const { ComboBox_ResetContent(Get()); }
  void Add(const std::wstring& item) const { ComboBox_AddString(Get(), item.c_str()); }
  // -1 selects none.
  void Select(int index) const { ComboBox_SetCurSel(Get(), index); }
  // -1 when none is selected.
  int Selected() const { return ComboBox_GetCurSel(Get()); }
  bool DroppedDown() const { return ComboBox_GetDroppedState(Get()) != FALSE; }
  void ShowList(bool show) const { ComboBox_ShowDropdown(Get(), show ? TRUE : FALSE); }
};

}  // namespace kavel::win32
