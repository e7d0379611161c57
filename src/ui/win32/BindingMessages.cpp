// The window procedures of the form, of the binding's own control windows (pages and panel) and of the
// controls the binders subclass: each message goes to the binder of the control it belongs to.
#include "Binding.h"
#include "BindingSupport.h"

namespace kavel::win32 {

LRESULT CALLBACK Binding::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Binding*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    auto* host = static_cast<BinderHost*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self = static_cast<Binding*>(host);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    // The first window of the binding is the form itself.
    if (self != nullptr && self->window_ == nullptr && self->binders_.empty()) self->window_ = window;
  }
  if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  try {
    return window == self->window_ ? self->FormMessage(window, message, wParam, lParam)
                                   : self->ControlWindowMessage(window, message, wParam, lParam);
  } catch (...) {
    // Nothing may unwind through the system's code.
    self->ShowEscaped();
    return 0;
  }
}

LRESULT CALLBACK Binding::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR self) {
  try {
    return reinterpret_cast<Binding*>(self)->SubclassMessage(window, message, wParam, lParam);
  } catch (...) {
    // Nothing may unwind through the system's code.
    reinterpret_cast<Binding*>(self)->ShowEscaped();
    return 0;
  }
}

LRESULT Binding::FormMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  switch (message) {
    case WM_NCCREATE:
      // Windows 10 1607 scales the frame with the window's density only when asked here.
      dpiFunctions_.WindowCreating(window);
      break;
    case WM_CLOSE:
      Close(false, result);
      return 0;
    case WM_QUERYENDSESSION:
      Close(true, result);
      return result;
    case WM_ENDSESSION:
      if (wParam) AgreeClose();
      return 0;
    case kDestroyMessage:
      Do(closing_.DestroyArrived());
      return 0;
    case kBinderMessage:
      if (ControlBinder* binder = BinderOf(reinterpret_cast<HWND>(wParam)); binder != nullptr)
        binder->Posted(static_cast<int>(lParam));
      return 0;
    case WM_CHANGEUISTATE:
    case WM_UPDATEUISTATE:
      return ::DefWindowProcW(window, message, KeepingFocusCues(wParam), lParam);
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = ::GetFocus();
        if (focus != nullptr && ::IsChild(window, focus)) lastFocus_ = focus;
      } else if (lastFocus_ != nullptr && ::IsWindow(lastFocus_) && ::IsWindowVisible(lastFocus_)) {
        ::SetFocus(lastFocus_);
      } else {
        MoveFocus(false);
      }
      return 0;
    case WM_SYSCOLORCHANGE:
      ColoursChanged();
      break;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETHIGHCONTRAST || contrast_.High() != highContrast_) ColoursChanged();
      break;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_DESTROY:
      toolkit_.SetMainWindow(nullptr, nullptr);
      if (closing_.Destroying()) ::PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      window_ = nullptr;
      for (const auto& binder : binders_) {
        if (binder != nullptr) binder->Forget();
      }
      tooltip_ = nullptr;
      break;
    default:
      if (ChildMessage(message, wParam, lParam, result)) return result;
      break;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Binding::ControlWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ChildMessage(message, wParam, lParam, result)) return result;
  if (ControlBinder* binder = BinderOf(window);
      binder != nullptr && binder->Message(message, wParam, lParam, result))
    return result;
  return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Binding::SubclassMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY) {
    ::RemoveWindowSubclass(window, &Binding::SubclassProc, 1);
    return ::DefSubclassProc(window, message, wParam, lParam);
  }
  ControlBinder* binder = BinderOf(window);
  if (binder == nullptr) return ::DefSubclassProc(window, message, wParam, lParam);
  LRESULT result = 0;
  if (binder->Message(message, wParam, lParam, result) || ChildMessage(message, wParam, lParam, result))
    return result;
  // The window may be gone after a handler; nothing of it is touched any more.
  return ::IsWindow(window) ? ::DefSubclassProc(window, message, wParam, lParam) : 0;
}

bool Binding::ChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND: {
      // A control's own parts (the drop-down's list) tell the control, which must hear them.
      ControlBinder* binder = lParam == 0 ? nullptr : BinderOf(reinterpret_cast<HWND>(lParam));
      if (binder == nullptr) return false;
      if (Accepting()) binder->Command(HIWORD(wParam));
      result = 0;
      return true;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      ControlBinder* binder = BinderOf(header->hwndFrom);
      return binder != nullptr && binder->Notify(*header, result);
    }
    case WM_CTLCOLORSTATIC: {
      ControlBinder* binder = BinderOf(reinterpret_cast<HWND>(lParam));
      return binder != nullptr && binder->ColourRequest(reinterpret_cast<HDC>(wParam), result);
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      ControlBinder* binder = BinderOf(item->hwndItem);
      if (binder == nullptr || !binder->Draw(*item)) return false;
      result = TRUE;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace kavel::win32
