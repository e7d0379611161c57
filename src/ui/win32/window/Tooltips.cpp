#include "ui/win32/window/Tooltips.h"

#include <commctrl.h>

namespace kavel::win32 {

namespace {

// The tool over a control's place on its parent, by the control's id: it shows the hint also while the
// control is disabled, and follows the control when it is placed again.
TTTOOLINFOW ToolOverPlace(HWND window) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = ::GetParent(window);
  tool.uFlags = TTF_SUBCLASS;
  tool.uId = static_cast<UINT_PTR>(::GetDlgCtrlID(window));
  ::GetWindowRect(window, &tool.rect);
  ::MapWindowPoints(nullptr, tool.hwnd, reinterpret_cast<POINT*>(&tool.rect), 2);
  return tool;
}

}  // namespace

void Tooltips::Ensure(HWND owner, HINSTANCE instance, HFONT font) {
  if (tooltip_) return;
  tooltip_ = ToolTipControl(::CreateWindowExW(
      WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, nullptr));
  if (!tooltip_) return;
  tooltip_.SetFont(font, false);
  binders_.ForEach([this](const ControlBinder& binder) {
    if (binder.Control().Hint.empty() || binder.Window() == nullptr) return;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = ::GetParent(binder.Window());
    tool.lpszText = const_cast<wchar_t*>(binder.Control().Hint.c_str());
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.uId = reinterpret_cast<UINT_PTR>(binder.Window());
    tooltip_.AddTool(tool);
    // A disabled button gets no mouse messages; its place on the parent shows the hint then.
    TTTOOLINFOW place = ToolOverPlace(binder.Window());
    place.lpszText = tool.lpszText;
    tooltip_.AddTool(place);
  });
}

void Tooltips::Follow(const ControlBinder& binder) const {
  if (!tooltip_ || binder.Control().Hint.empty() || binder.Window() == nullptr) return;
  tooltip_.MoveTool(ToolOverPlace(binder.Window()));
}

void Tooltips::SetFont(HFONT font) const {
  if (tooltip_) tooltip_.SetFont(font, false);
}

void Tooltips::ColorsChanged() const {
  if (tooltip_) ::SendMessageW(tooltip_.Get(), WM_SYSCOLORCHANGE, 0, 0);
}

}  // namespace kavel::win32
