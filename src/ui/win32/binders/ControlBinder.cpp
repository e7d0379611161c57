#include "ui/win32/binders/ControlBinder.h"

#include <commctrl.h>

namespace kavel::win32 {

HWND ControlBinder::Create(int id, const RECT& place) {
  // The id is stored before Make runs, because MakeWindowStyled reads it while creating the
  // window. Until Make returns, window_ keeps its old value, so Make has to work with its own
  // local handle.
  id_ = id;
  window_ = Make(place);
  return window_;
}

void ControlBinder::ApplyFont() {
  ChildWindow(window_).SetFont(Font(), true);
}

HWND ControlBinder::ParentWindow() const {
  const TControl* parent = RealParent();
  return parent == nullptr ? host_.Window() : host_.WindowOf(*parent);
}

HWND ControlBinder::MakeWindow(DWORD exStyle, const wchar_t* className, const std::wstring& text, DWORD style,
                               const RECT& place, ControlBinder* creator) const {
  const DWORD common = WS_CHILD | WS_CLIPSIBLINGS | (control_.Visible ? WS_VISIBLE : 0u) |
                       (control_.Enabled ? 0u : static_cast<DWORD>(WS_DISABLED));
  HWND window = MakeWindowStyled(exStyle, className, text, common | style, ParentWindow(), place, creator);
  if (window != nullptr) ChildWindow(window).SetFont(Font(), false);
  return window;
}

HWND ControlBinder::MakeWindowStyled(DWORD exStyle, const wchar_t* className, const std::wstring& text,
                                     DWORD style, HWND parent, const RECT& place,
                                     ControlBinder* creator) const {
  // The rectangle holds edges while the system wants a size: left 10 and right 110 give a width of
  // 100. For a child window the menu argument carries the control id.
  return ::CreateWindowExW(exStyle, className, text.c_str(), style, place.left, place.top,
                           place.right - place.left, place.bottom - place.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), host_.Instance(), creator);
}

void ControlBinder::RegisterOwnClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, UINT style) {
  RegisterWindowClass(instance, name, [&](WNDCLASSEXW& wc) {
    wc.style = style;
    wc.lpfnWndProc = procedure;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  });
}

LRESULT ControlBinder::OwnClassDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (host_.RouteChildMessage(message, wParam, lParam, result)) return result;
  return ::DefWindowProcW(window, message, wParam, lParam);
}

void ControlBinder::Subclass(HWND window) {
  ::SetWindowSubclass(window, &ControlBinder::SubclassProcedure, 1, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK ControlBinder::SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                                  UINT_PTR /*id*/, DWORD_PTR binder) {
  auto& self = *reinterpret_cast<ControlBinder*>(binder);
  if (message == WM_NCDESTROY) {
    ::RemoveWindowSubclass(window, &ControlBinder::SubclassProcedure, 1);
    return ::DefSubclassProc(window, message, wParam, lParam);
  }
  return HandleGuarded(
      [&]() -> LRESULT {
        LRESULT result = 0;
        if (self.Message(message, wParam, lParam, result) ||
            self.host_.RouteChildMessage(message, wParam, lParam, result))
          return result;
        // The window may be gone after a handler; nothing of it is touched any more.
        return ::IsWindow(window) ? ::DefSubclassProc(window, message, wParam, lParam) : 0;
      },
      [&self]() noexcept { self.ShowEscaped(); });
}

void ControlBinder::Mirror(PropId what) {
  switch (what) {
    case PropId::Enabled:
      ::EnableWindow(window_, control_.Enabled ? TRUE : FALSE);
      break;
    case PropId::Visible:
      ::ShowWindow(window_, control_.Visible ? SW_SHOWNA : SW_HIDE);
      break;
    case PropId::FontColor:
      ::InvalidateRect(window_, nullptr, TRUE);
      break;
    case PropId::Bounds:
      host_.Place(control_);
      break;
    case PropId::Caption:
      if (const auto* captioned = dynamic_cast<const Captioned*>(&control_); captioned != nullptr) {
        ChildWindow(window_).SetText(captioned->Caption);
        ::InvalidateRect(window_, nullptr, TRUE);
      }
      break;
    default:
      break;
  }
}

}  // namespace kavel::win32
