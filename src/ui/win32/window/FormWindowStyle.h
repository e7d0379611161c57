#pragma once
// The main window's style, and the user interface state (focus cues) it keeps.
#include <windows.h>

namespace kavel::win32 {

inline constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
inline constexpr DWORD kFormExStyle = WS_EX_APPWINDOW;

// The focus is always shown, also when the window was reached by the mouse: a change of the window's user
// interface state that would hide the focus cues keeps the rest of what it asks for.
inline WPARAM KeepingFocusCues(WPARAM uiState) {
  const WORD action = LOWORD(uiState);
  WORD flags = HIWORD(uiState);
  if (action == UIS_SET || action == UIS_INITIALIZE) flags = static_cast<WORD>(flags & ~UISF_HIDEFOCUS);
  return MAKEWPARAM(action, flags);
}

}  // namespace kavel::win32
