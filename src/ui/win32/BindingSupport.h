#pragma once
// What the binding's source files share: the window classes and styles, the posted messages, the ids of the
// controls, a few small helpers, and the one guarded dispatch to the form's handlers.
#include <windows.h>

#include <commctrl.h>

#include <exception>
#include <string>

#include "Binding.h"

namespace kavel::win32 {

inline constexpr wchar_t kPageClass[] = L"KavelPage";
inline constexpr wchar_t kPanelClass[] = L"KavelPanel";

inline constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
inline constexpr DWORD kFormExStyle = WS_EX_APPWINDOW;

// Posted to the main window: a pick in the drop-down, opening the drop-down's list, the agreed close.
inline constexpr UINT kPickMessage = WM_APP + 1;
inline constexpr UINT kDropMessage = WM_APP + 2;
inline constexpr UINT kDestroyMessage = WM_APP + 3;

// The control id of the model's control at index i is kFirstId + i.
inline constexpr int kFirstId = 100;

inline std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Sets the caption of a tab of the page control (TCM_INSERTITEMW or TCM_SETITEMW).
inline void SendTabCaption(HWND tabs, UINT message, int index, std::wstring caption) {
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = caption.data();
  ::SendMessageW(tabs, message, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

// The tooltip's tool over a control's place on its parent, by the control's id: it shows the hint also while
// the control is disabled, and follows the control when it is placed again.
inline TTTOOLINFOW ToolOverPlace(HWND window, int index) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = ::GetParent(window);
  tool.uFlags = TTF_SUBCLASS;
  tool.uId = static_cast<UINT_PTR>(kFirstId + index);
  ::GetWindowRect(window, &tool.rect);
  ::MapWindowPoints(nullptr, tool.hwnd, reinterpret_cast<POINT*>(&tool.rect), 2);
  return tool;
}

template <class Handler>
bool Binding::Dispatch(Handler&& handler) {
  ++depth_;
  bool ok = true;
  try {
    handler();
  } catch (...) {
    ok = false;
    ShowEscaped();
  }
  --depth_;
  if (depth_ == 0 && closeAgreed_) FinishClose();
  return ok;
}

}  // namespace kavel::win32
