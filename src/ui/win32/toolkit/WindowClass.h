#pragma once
// The window classes of ours (the main window, the page and the panel of the binders, the string grid): one
// procedure for all, which finds the window's owner object and runs its handler guarded, and one way to
// register a class.
#include <windows.h>

#include <functional>

namespace kavel::win32 {

// Runs the handling of one message. Nothing may unwind through the system's code (in a 32-bit program an
// exception that reaches it ends the process): what escapes goes to showEscaped, which shows it in the
// application's error box, and the message is answered with 0.
template <class Handler, class ShowEscaped>
LRESULT HandleGuarded(Handler&& handler, ShowEscaped&& showEscaped) noexcept {
  try {
    return handler();
  } catch (...) {
    showEscaped();
    return 0;
  }
}

// The procedure of a window class whose every window has one owner object. The owner has
//   static Owner* Adopt(HWND window, const CREATESTRUCTW& create);
//     at WM_NCCREATE, the new window's owner from its creation data; null for a window without one, whose
//     messages the system alone then handles;
//   LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
//     every message from WM_NCCREATE to WM_NCDESTROY, the last, after which the owner may be gone;
//   void ShowEscaped() noexcept;
// and, where these are private, names OwnedWindow<Owner> its friend. The owner is kept in the window's
// GWLP_USERDATA from WM_NCCREATE until WM_NCDESTROY arrives.
template <class Owner>
class OwnedWindow {
 public:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Owner* owner = nullptr;
    if (message == WM_NCCREATE) {
      try {
        owner = Owner::Adopt(window, *reinterpret_cast<const CREATESTRUCTW*>(lParam));
      } catch (...) {
        return FALSE;  // no owner could be made: the window is not created
      }
      ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    } else {
      owner = Of(window);
    }
    if (owner == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return HandleGuarded([&] { return owner->WindowMessage(window, message, wParam, lParam); },
                         [owner]() noexcept { owner->ShowEscaped(); });
  }

  // The owner of a window of the class; null before WM_NCCREATE and once WM_NCDESTROY has come.
  static Owner* Of(HWND window) {
    return reinterpret_cast<Owner*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  }
};

// Registers the class of that name once per instance (a CS_GLOBALCLASS once per process). Only then is the
// rest of its WNDCLASSEXW (cbSize, hInstance and lpszClassName are set) filled in by describe. Throws the
// system's reason when the class cannot be registered.
void RegisterWindowClass(HINSTANCE instance, const wchar_t* name,
                         const std::function<void(WNDCLASSEXW& windowClass)>& describe);

}  // namespace kavel::win32
