#pragma once
// The tabs' own messages.
#include <commctrl.h>

#include <string>

#include "ui/win32/controls/ChildWindow.h"

namespace kavel::win32 {

class TabControl : public ChildWindow {
 public:
  using ChildWindow::ChildWindow;

  void Insert(int index, std::wstring caption) const {
    const TCITEMW item = Item(caption);
    TabCtrl_InsertItem(Get(), index, &item);
  }
  void SetCaption(int index, std::wstring caption) const {
    TCITEMW item = Item(caption);
    TabCtrl_SetItem(Get(), index, &item);
  }
  int Selected() const { return TabCtrl_GetCurSel(Get()); }
  void Select(int index) const { TabCtrl_SetCurSel(Get(), index); }
  // The display area of the tabs, from their window's rectangle in the same coordinates.
  RECT DisplayArea(RECT window) const {
    TabCtrl_AdjustRect(Get(), FALSE, &window);
    return window;
  }

 private:
  // The item wants a writable text, hence the caption taken by value.
  static TCITEMW Item(std::wstring& caption) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    return item;
  }
};

}  // namespace kavel::win32
