// The close and its deferral, and the keyboard focus in the form's order.
#include <vector>

#include "Binding.h"
#include "BindingSupport.h"

namespace kavel::win32 {

// ---------------------------------------------------------------------------------------------------------
// The close

void Binding::Close(bool endingSession, LRESULT& answer) {
  answer = TRUE;
  // A close already agreed is confirmed again without asking the form a second time.
  if (closing_.Agreed()) return;
  bool canClose = true;
  // Dispatch returns false when the handler threw or events are no longer accepted; the close is
  // then refused even if canClose is still true.
  const bool written = !form_.OnCloseQuery || Dispatch([&] { form_.OnCloseQuery(&form_, canClose); });
  answer = written && canClose ? TRUE : FALSE;
  // At the end of a session only the answer is given; the window is not destroyed here.
  if (!answer || endingSession) return;
  AgreeClose();
}

void Binding::AgreeClose() {
  Do(closing_.Agree());
}

void Binding::Do(CloseProtocol::Step step) {
  if (window_ == nullptr) return;
  if (step == CloseProtocol::Step::DestroyNow) ::DestroyWindow(window_);
  // Posting lets the calls now on the stack return before the window goes.
  if (step == CloseProtocol::Step::PostDestroy) ::PostMessageW(window_, kDestroyMessage, 0, 0);
}

// ---------------------------------------------------------------------------------------------------------
// Keyboard navigation, in the form's focus order

bool Binding::PreTranslate(MSG& message) {
  if (window_ == nullptr || (message.hwnd != window_ && !::IsChild(window_, message.hwnd))) return false;
  // A negative key state means the key is down, so Tab with Ctrl or Alt is not taken as
  // navigation.
  const bool tab = message.wParam == VK_TAB && ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0;
  if (message.message == WM_KEYDOWN && tab) {
    MoveFocus(::GetKeyState(VK_SHIFT) < 0);
    return true;
  }
  return message.message == WM_CHAR && message.wParam == L'\t';
}

void Binding::MoveFocus(bool backwards) {
  std::vector<ControlBinder*> stops;
  for (const TControl* control : form_.TabOrder) {
    ControlBinder* binder = BinderOf(*control);
    HWND window = binder == nullptr ? nullptr : binder->Window();
    if (window != nullptr && ::IsWindowVisible(window) && ::IsWindowEnabled(window)) stops.push_back(binder);
  }
  if (stops.empty()) return;
  HWND focus = ::GetFocus();
  int current = -1;
  for (int i = 0; i < static_cast<int>(stops.size()); ++i) {
    // The focus may sit in an inner window of a control, which counts as that control's stop.
    if (stops[i]->Window() == focus || ::IsChild(stops[i]->Window(), focus)) current = i;
  }
  const int count = static_cast<int>(stops.size());
  // With the focus on none of the stops, Tab starts at the first and Shift+Tab at the last.
  int next = backwards ? count - 1 : 0;
  // Adding count - 1 steps back without a negative remainder: of 3 stops, going back from 0 gives
  // 2 % 3 = 2, and going on from 2 gives 3 % 3 = 0.
  if (current >= 0) next = (current + (backwards ? count - 1 : 1)) % count;
  ::SetFocus(stops[next]->Window());
  stops[next]->FocusedInOrder();
}

}  // namespace kavel::win32
