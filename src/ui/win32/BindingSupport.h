#pragma once
// What the binding's source files share: the main window's style, the messages it posts to itself, and the
// ids of the controls.
#include <windows.h>

#include <commctrl.h>

namespace kavel::win32 {

inline constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
inline constexpr DWORD kFormExStyle = WS_EX_APPWINDOW;

// Posted to the main window: a binder's deferred work (wParam its control's window, lParam what), the agreed
// close.
inline constexpr UINT kBinderMessage = WM_APP + 1;
inline constexpr UINT kDestroyMessage = WM_APP + 3;

// The control id of the model's control at index i is kFirstId + i.
inline constexpr int kFirstId = 100;

// The focus is always shown, also when the window was reached by the mouse: a change of the window's user
// interface state that would hide the focus cues keeps the rest of what it asks for.
inline WPARAM KeepingFocusCues(WPARAM uiState) {
  const WORD action = LOWORD(uiState);
  WORD flags = HIWORD(uiState);
  if (action == UIS_SET || action == UIS_INITIALIZE) flags = static_cast<WORD>(flags & ~UISF_HIDEFOCUS);
  return MAKEWPARAM(action, flags);
}

// The tooltip's tool over a control's place on its parent, by the control's id: it shows the hint also while
// the control is disabled, and follows the control when it is placed again.
inline TTTOOLINFOW ToolOverPlace(HWND window, int id) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = ::GetParent(window);
  tool.uFlags = TTF_SUBCLASS;
  tool.uId = static_cast<UINT_PTR>(id);
  ::GetWindowRect(window, &tool.rect);
  ::MapWindowPoints(nullptr, tool.hwnd, reinterpret_cast<POINT*>(&tool.rect), 2);
  return tool;
}

}  // namespace kavel::win32
