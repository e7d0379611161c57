// What the user does, handed to the form's handlers: the buttons, the typed texts, the drop-down's pick, the
// page change, the presses on the links; the close and its deferral; the keyboard focus in the form's order.
#include "Binding.h"

#include <windowsx.h>

#include <vector>

#include "BindingSupport.h"

namespace kavel::win32 {

namespace {

TShiftState ShiftOf(WPARAM keys) {
  TShiftState shift = 0;
  if (keys & MK_SHIFT) shift |= ssShift;
  if (keys & MK_CONTROL) shift |= ssCtrl;
  if (keys & MK_LBUTTON) shift |= ssLeft;
  if (keys & MK_RBUTTON) shift |= ssRight;
  if (keys & MK_MBUTTON) shift |= ssMiddle;
  if (::GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The close

void Binding::Close(bool endingSession, LRESULT& answer) {
  answer = TRUE;
  if (closeAgreed_) return;
  bool canClose = true;
  const bool written = Dispatch([&] { form_.FormCloseQuery(&form_, canClose); });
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
      if (code != BN_CLICKED) return;
      struct Route {
        const TControl* button;
        void (TForm1::*handler)(TObject*);
      };
      const Route routes[] = {
          {&form_.BitBtn1, &TForm1::BitBtn1Click}, {&form_.Button1, &TForm1::Button1Click},
          {&form_.Button2, &TForm1::Button2Click}, {&form_.Button3, &TForm1::Button3Click},
          {&form_.BitBtn5, &TForm1::BitBtn5Click}, {&form_.BitBtn2, &TForm1::BitBtn2Click},
      };
      for (const Route& route : routes) {
        if (route.button == control) Dispatch([&] { (form_.*route.handler)(control); });
      }
      return;
    }
    case ControlKind::Edit:
      // What the user types is the model's text; writing it back quietly tells nobody.
      if (code == EN_CHANGE) static_cast<TEdit*>(control)->Text.SetQuietly(WindowText(window));
      return;
    case ControlKind::ComboBox:
      if (code == CBN_DROPDOWN) form_.cbx1.DroppedDown.SetQuietly(true);
      if (code == CBN_CLOSEUP) form_.cbx1.DroppedDown.SetQuietly(false);
      // A pick: an item taken from the opened list (also the one already selected, which changes no
      // selection), or chosen by the keyboard with the list closed. One user action may notify both ways;
      // the posted message makes it one pick.
      if (code == CBN_SELENDOK ||
          (code == CBN_SELCHANGE && !::SendMessageW(window, CB_GETDROPPEDSTATE, 0, 0))) {
        if (!pickPosted_) {
          pickPosted_ = true;
          ::PostMessageW(window_, kPickMessage, 0, 0);
        }
      }
      return;
    default:
      return;
  }
}

void Binding::OnComboPick() {
  pickPosted_ = false;
  if (!Accepting()) return;
  const int picked = static_cast<int>(::SendMessageW(WindowOf(form_.cbx1), CB_GETCURSEL, 0, 0));
  if (picked < 0) return;  // an empty list offers nothing to pick
  form_.cbx1.ItemIndex.SetQuietly(picked);
  Dispatch([&] { form_.cbx1Click(&form_.cbx1); });
}

void Binding::OnPageChanged() {
  if (!Accepting()) return;
  const int page = static_cast<int>(::SendMessageW(WindowOf(form_.PageControl1), TCM_GETCURSEL, 0, 0));
  form_.PageControl1.ActivePageIndex.SetQuietly(page);
  ShowActivePage();
  Dispatch([&] { form_.PageControl1Change(&form_.PageControl1); });
}

void Binding::OnLinkMouseDown(TControl& link, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!Accepting()) return;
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
  auto& label = static_cast<TLabel&>(link);
  if (&link == &form_.Label10) {
    Dispatch([&] { form_.Label10MouseDown(&label, button, shift, x, y); });
  } else if (&link == &form_.Label11) {
    Dispatch([&] { form_.Label11MouseDown(&label, button, shift, x, y); });
  }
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
  const TControl* order[] = {
      &form_.IndexEdit,    &form_.PassSaEdit, &form_.BitBtn1, &form_.ServerEdit, &form_.cbx1,
      &form_.PageControl1, &form_.Button1,    &form_.Button2, &form_.Button3,    &form_.StringGrid1,
      &form_.BitBtn5,      &form_.BitBtn4,    &form_.BitBtn2, &form_.BitBtn3,
  };
  std::vector<HWND> stops;
  for (const TControl* control : order) {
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
