// The window procedures of the form, its pages and panel, and of the controls the binding subclasses: each
// message goes to the event, the mirroring or the painting it belongs to.
#include "Binding.h"
#include "BindingSupport.h"

namespace kavel::win32 {

namespace {

// A window that the binding paints whole: nothing is erased beneath it, and a request to print it paints
// as WM_PAINT does.
template <class Paint>
bool PaintedWhole(HWND window, UINT message, WPARAM wParam, Paint&& paint, LRESULT& result) {
  switch (message) {
    case WM_ERASEBKGND:
      result = 1;
      return true;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(window, &ps);
      paint(window, dc);
      ::EndPaint(window, &ps);
      result = 0;
      return true;
    }
    case WM_PRINTCLIENT:
      paint(window, reinterpret_cast<HDC>(wParam));
      result = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace

LRESULT CALLBACK Binding::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Binding*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    self = static_cast<Binding*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    // The first window of the binding is the form itself.
    if (self != nullptr && self->window_ == nullptr && self->windows_.empty()) self->window_ = window;
  }
  if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  try {
    return window == self->window_ ? self->FormMessage(window, message, wParam, lParam)
                                   : self->ContainerMessage(window, message, wParam, lParam);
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
      destroyPosted_ = false;
      // A handler that runs a pass over pending messages may meet this; its end posts it again.
      if (depth_ == 0 && closeAgreed_) ::DestroyWindow(window);
      return 0;
    case kPickMessage:
      OnComboPick(reinterpret_cast<HWND>(wParam));
      return 0;
    case kDropMessage:
      OpenDropDown();
      return 0;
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
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_DESTROY:
      closeAgreed_ = true;  // the controls go now: no handler runs any more
      toolkit_.SetMainWindow(nullptr, nullptr);
      if (quitOnDestroy_) ::PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      window_ = nullptr;
      windows_.assign(windows_.size(), nullptr);
      tooltip_ = nullptr;
      break;
    default:
      if (ChildMessage(message, wParam, lParam, result)) return result;
      break;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Binding::ContainerMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ChildMessage(message, wParam, lParam, result)) return result;
  const TControl* control = ControlOf(window);
  if (control != nullptr && control->Kind() == ControlKind::Panel &&
      PaintedWhole(
          window, message, wParam, [this](HWND panel, HDC dc) { PaintPanel(panel, dc); }, result))
    return result;
  return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Binding::SubclassMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY) {
    ::RemoveWindowSubclass(window, &Binding::SubclassProc, 1);
    return ::DefSubclassProc(window, message, wParam, lParam);
  }
  TControl* control = ControlOf(window);
  if (control == nullptr) return ::DefSubclassProc(window, message, wParam, lParam);
  LRESULT result = 0;
  switch (control->Kind()) {
    case ControlKind::Label:  // a link
      switch (message) {
        case WM_SETCURSOR:
          ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
          return TRUE;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
          OnLinkMouseDown(static_cast<TLabel&>(*control), message, wParam, lParam);
          break;
        default:
          break;
      }
      break;
    case ControlKind::StatusBar:
      if (PaintedWhole(
              window, message, wParam, [this](HWND bar, HDC dc) { PaintStatusBar(bar, dc); }, result))
        return result;
      break;
    case ControlKind::GroupBox:
      if (message == WM_ERASEBKGND) {
        // The page does not paint beneath its children: the box fills its own inside.
        RECT rect{};
        ::GetClientRect(window, &rect);
        ::FillRect(reinterpret_cast<HDC>(wParam), &rect, ::GetSysColorBrush(COLOR_BTNFACE));
        return 1;
      }
      if (ChildMessage(message, wParam, lParam, result)) return result;
      break;
    default:
      break;
  }
  // The window may be gone after a handler above; nothing of it is touched any more.
  return ::IsWindow(window) ? ::DefSubclassProc(window, message, wParam, lParam) : 0;
}

bool Binding::ChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      if (lParam != 0) {
        OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        result = 0;
        return true;
      }
      return false;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      TControl* control = ControlOf(header->hwndFrom);
      if (control != nullptr && control->Kind() == ControlKind::PageControl &&
          header->code == TCN_SELCHANGE) {
        OnPageChanged(static_cast<TPageControl&>(*control));
        result = 0;
        return true;
      }
      return false;
    }
    case WM_CTLCOLORSTATIC: {
      const TControl* control = ControlOf(reinterpret_cast<HWND>(lParam));
      if (control == nullptr ||
          (control->Kind() != ControlKind::Label && control->Kind() != ControlKind::GroupBox))
        return false;
      HDC dc = reinterpret_cast<HDC>(wParam);
      ::SetTextColor(dc, TextColour(*control, COLOR_WINDOWTEXT));
      ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
      result = reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
      return true;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const TControl* control = ControlOf(item->hwndItem);
      if (control == nullptr) return false;
      if (item->CtlType == ODT_BUTTON) {
        DrawButton(*control, *item);
      } else if (item->CtlType == ODT_STATIC) {
        DrawLabel(*control, *item);
      } else {
        return false;
      }
      result = TRUE;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace kavel::win32
