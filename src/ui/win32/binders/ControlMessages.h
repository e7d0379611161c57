#pragma once
// The messages the binders send to the system's controls, one named call each, so that a binder reads as what
// it asks of its control.
#include <windows.h>

#include <commctrl.h>

#include <string>

namespace kavel::win32 {

inline std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

inline void SetControlFont(HWND window, HFONT font) {
  ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// The edit

inline void SetPasswordCharacter(HWND edit, wchar_t character) {
  ::SendMessageW(edit, EM_SETPASSWORDCHAR, static_cast<WPARAM>(character), 0);
}

inline void SelectAllText(HWND edit) {
  ::SendMessageW(edit, EM_SETSEL, 0, -1);
}

// The drop-down list

inline void ClearItems(HWND combo) {
  ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
}

inline void AddItem(HWND combo, const std::wstring& item) {
  ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

// -1 selects none.
inline void SelectItem(HWND combo, int index) {
  ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// -1 when none is selected.
inline int SelectedItem(HWND combo) {
  return static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

inline bool IsDroppedDown(HWND combo) {
  return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

inline void ShowDropDown(HWND combo, bool show) {
  ::SendMessageW(combo, CB_SHOWDROPDOWN, show ? TRUE : FALSE, 0);
}

// The status bar

inline void UseSimpleMode(HWND bar) {
  ::SendMessageW(bar, SB_SIMPLE, TRUE, 0);
}

// The bar keeps the pointer, not the text: the text must outlive the bar's use of it.
inline void SetSimpleText(HWND bar, const std::wstring& text) {
  ::SendMessageW(bar, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(text.c_str()));
}

// The tabs of the page control

namespace detail {
// The item wants a writable text, hence the copy.
inline void SendTabCaption(HWND tabs, UINT message, int index, std::wstring caption) {
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = caption.data();
  ::SendMessageW(tabs, message, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}
}  // namespace detail

inline void InsertTab(HWND tabs, int index, const std::wstring& caption) {
  detail::SendTabCaption(tabs, TCM_INSERTITEMW, index, caption);
}

inline void SetTabCaption(HWND tabs, int index, const std::wstring& caption) {
  detail::SendTabCaption(tabs, TCM_SETITEMW, index, caption);
}

inline int SelectedTab(HWND tabs) {
  return static_cast<int>(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
}

inline void SelectTab(HWND tabs, int index) {
  ::SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// The display area of the tabs, from their window's rectangle in the same coordinates.
inline RECT TabDisplayArea(HWND tabs, RECT window) {
  ::SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&window));
  return window;
}

// The tooltips

inline void SetTooltipFont(HWND tooltip, HFONT font) {
  ::SendMessageW(tooltip, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

inline void AddTool(HWND tooltip, const TTTOOLINFOW& tool) {
  ::SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

inline void MoveTool(HWND tooltip, const TTTOOLINFOW& tool) {
  ::SendMessageW(tooltip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace kavel::win32
