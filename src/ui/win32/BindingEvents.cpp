// What the user does, raised as the events of the model's controls: the buttons, the typed texts, the
// drop-down's pick, the page change, the presses on the links, the grid's mouse and painting; the close and
// its deferral; the keyboard focus in the form's order. Which handler an event runs is the form's
// description.
#include "Binding.h"

#include <windowsx.h>

#include <vector>

#include "BindingSupport.h"
#include "ShiftState.h"
#include "StringGridControl.h"

namespace kavel::win32 {

// ---------------------------------------------------------------------------------------------------------
// The close

void Binding::Close(bool endingSession, LRESULT& answer) {
  answer = TRUE;
  if (closeAgreed_) return;
  bool canClose = true;
  const bool written = !form_.OnCloseQuery || Dispatch([&] { form_.OnCloseQuery(&form_, canClose); });
  answer = written && canClose ? TRUE : FALSE;
  if (!answer || endingSession) return;
  AgreeClose();
}

void Binding::AgreeClose() {
  closeAgreed_ = true;
  if (depth_ == 0) ::DestroyWindow(window_);
  // Otherwise the close came inside a pass over pending messages: the outermost handler is still running
  // and may touch its controls; the window goes when it has returned (Dispatch).
}

void Binding::FinishClose() {
  if (window_ == nullptr || destroyPosted_) return;
  destroyPosted_ = true;
  ::PostMessageW(window_, kDestroyMessage, 0, 0);
}

// ---------------------------------------------------------------------------------------------------------
// Events

void Binding::OnCommand(HWND window, int code) {
  TControl* control = ControlOf(window);
  if (control == nullptr || !Accepting()) return;
  switch (control->Kind()) {
    case ControlKind::Button:
    case ControlKind::BitBtn: {
      auto& button = static_cast<TButton&>(*control);
      if (code == BN_CLICKED && button.OnClick) Dispatch([&] { button.OnClick(&button); });
      return;
    }
    case ControlKind::Edit: {
      // What the user types is the model's text; writing it back quietly tells nobody. A text that the model
      // itself put into the control comes back as the model holds it and is no edit.
      auto& edit = static_cast<TEdit&>(*control);
      if (code != EN_CHANGE) return;
      std::wstring text = WindowText(window);
      if (text == edit.Text.get()) return;
      edit.Text.SetQuietly(std::move(text));
      edit.Modified = true;
      return;
    }
    case ControlKind::ComboBox: {
      auto& combo = static_cast<TComboBox&>(*control);
      if (code == CBN_DROPDOWN) combo.DroppedDown.SetQuietly(true);
      if (code == CBN_CLOSEUP) combo.DroppedDown.SetQuietly(false);
      // A pick: an item taken from the opened list (also the one already selected, which changes no
      // selection), or chosen by the keyboard with the list closed. One user action may notify both ways;
      // the posted message makes it one pick.
      if (code == CBN_SELENDOK ||
          (code == CBN_SELCHANGE && !::SendMessageW(window, CB_GETDROPPEDSTATE, 0, 0))) {
        if (!pickPosted_) {
          pickPosted_ = true;
          ::PostMessageW(window_, kPickMessage, reinterpret_cast<WPARAM>(window), 0);
        }
      }
      return;
    }
    default:
      return;
  }
}

void Binding::OnComboPick(HWND window) {
  pickPosted_ = false;
  TControl* control = ControlOf(window);
  if (control == nullptr || control->Kind() != ControlKind::ComboBox || !Accepting()) return;
  auto& combo = static_cast<TComboBox&>(*control);
  const int picked = static_cast<int>(::SendMessageW(window, CB_GETCURSEL, 0, 0));
  if (picked < 0) return;  // an empty list offers nothing to pick
  combo.ItemIndex.SetQuietly(picked);
  if (combo.OnClick) Dispatch([&] { combo.OnClick(&combo); });
}

void Binding::OnPageChanged(TPageControl& pages) {
  if (!Accepting()) return;
  const int page = static_cast<int>(::SendMessageW(WindowOf(pages), TCM_GETCURSEL, 0, 0));
  pages.ActivePageIndex.SetQuietly(page);
  ShowActivePage();
  if (pages.OnChange) Dispatch([&] { pages.OnChange(&pages); });
}

void Binding::OnLinkMouseDown(TLabel& link, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!Accepting() || !link.OnMouseDown) return;
  TMouseButton button = TMouseButton::mbLeft;
  TShiftState shift = ShiftOf(wParam);
  switch (message) {
    case WM_LBUTTONDBLCLK:
      shift |= ssDouble;
      break;
    case WM_RBUTTONDBLCLK:
      shift |= ssDouble;
      [[fallthrough]];
    case WM_RBUTTONDOWN:
      button = TMouseButton::mbRight;
      break;
    case WM_MBUTTONDBLCLK:
      shift |= ssDouble;
      [[fallthrough]];
    case WM_MBUTTONDOWN:
      button = TMouseButton::mbMiddle;
      break;
    default:
      break;
  }
  const int x = Unscale(GET_X_LPARAM(lParam), dpi_);
  const int y = Unscale(GET_Y_LPARAM(lParam), dpi_);
  Dispatch([&] { link.OnMouseDown(&link, button, shift, x, y); });
}

StringGridEvents Binding::GridEvents(TStringGrid& grid) {
  StringGridEvents events;
  events.drawCell = [this, &grid](int col, int row, TRect rect, TGridDrawState state) {
    if (Accepting() && grid.OnDrawCell) Dispatch([&] { grid.OnDrawCell(&grid, col, row, rect, state); });
  };
  events.mouseUp = [this, &grid](TMouseButton button, TShiftState shift, int x, int y) {
    if (Accepting() && grid.OnMouseUp) Dispatch([&] { grid.OnMouseUp(&grid, button, shift, x, y); });
  };
  events.mouseMove = [this, &grid](TShiftState shift, int x, int y) {
    if (Accepting() && grid.OnMouseMove) Dispatch([&] { grid.OnMouseMove(&grid, shift, x, y); });
  };
  return events;
}

// ---------------------------------------------------------------------------------------------------------
// Keyboard navigation, in the form's focus order

bool Binding::PreTranslate(MSG& message) {
  if (window_ == nullptr || (message.hwnd != window_ && !::IsChild(window_, message.hwnd))) return false;
  const bool tab = message.wParam == VK_TAB && ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0;
  if (message.message == WM_KEYDOWN && tab) {
    MoveFocus(::GetKeyState(VK_SHIFT) < 0);
    return true;
  }
  return message.message == WM_CHAR && message.wParam == L'\t';
}

void Binding::MoveFocus(bool backwards) {
  std::vector<HWND> stops;
  for (const TControl* control : form_.TabOrder) {
    HWND window = WindowOf(*control);
    if (window != nullptr && ::IsWindowVisible(window) && ::IsWindowEnabled(window)) stops.push_back(window);
  }
  if (stops.empty()) return;
  HWND focus = ::GetFocus();
  int current = -1;
  for (int i = 0; i < static_cast<int>(stops.size()); ++i) {
    if (stops[i] == focus || ::IsChild(stops[i], focus)) current = i;
  }
  const int count = static_cast<int>(stops.size());
  int next = backwards ? count - 1 : 0;
  if (current >= 0) next = (current + (backwards ? count - 1 : 1)) % count;
  ::SetFocus(stops[next]);
  if (TControl* control = ControlOf(stops[next]); control != nullptr && control->Kind() == ControlKind::Edit)
    ::SendMessageW(stops[next], EM_SETSEL, 0, -1);
}

}  // namespace kavel::win32
