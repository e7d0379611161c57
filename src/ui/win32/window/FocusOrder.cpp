#include "ui/win32/window/FocusOrder.h"

#include <vector>

namespace kavel::win32 {

bool FocusOrder::PreTranslate(const MSG& message, HWND window) {
  if (window == nullptr || (message.hwnd != window && !::IsChild(window, message.hwnd))) return false;
  const bool tab = message.wParam == VK_TAB && ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0;
  if (message.message == WM_KEYDOWN && tab) {
    Move(::GetKeyState(VK_SHIFT) < 0);
    return true;
  }
  return message.message == WM_CHAR && message.wParam == L'\t';
}

void FocusOrder::Move(bool backwards) {
  std::vector<ControlBinder*> stops;
  for (const TControl* control : form_.TabOrder) {
    ControlBinder* binder = binders_.Of(*control);
    HWND window = binder == nullptr ? nullptr : binder->Window();
    if (window != nullptr && ::IsWindowVisible(window) && ::IsWindowEnabled(window)) stops.push_back(binder);
  }
  if (stops.empty()) return;
  HWND focus = ::GetFocus();
  int current = -1;
  for (int i = 0; i < static_cast<int>(stops.size()); ++i) {
    if (stops[i]->Window() == focus || ::IsChild(stops[i]->Window(), focus)) current = i;
  }
  const int count = static_cast<int>(stops.size());
  int next = backwards ? count - 1 : 0;
  if (current >= 0) next = (current + (backwards ? count - 1 : 1)) % count;
  ::SetFocus(stops[next]->Window());
  stops[next]->FocusedInOrder();
}

void FocusOrder::Activated(HWND window, WPARAM state) {
  if (LOWORD(state) == WA_INACTIVE) {
    HWND focus = ::GetFocus();
    if (focus != nullptr && ::IsChild(window, focus)) lastFocus_ = focus;
  } else if (lastFocus_ != nullptr && ::IsWindow(lastFocus_) && ::IsWindowVisible(lastFocus_)) {
    ::SetFocus(lastFocus_);
  } else {
    Move(false);
  }
}

}  // namespace kavel::win32
