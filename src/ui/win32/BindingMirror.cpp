// The model changed: each change is mirrored onto the real control, exactly that aspect of it. The drop-down
// needs more care than the rest: it is shown over the pages, and its list opens once the event that showed
// it is over.
#include "Binding.h"
#include "BindingSupport.h"
#include "StringGridControl.h"

namespace kavel::win32 {

void Binding::Changed(TControl& control, PropId what) {
  if (window_ == nullptr) return;
  if (&control == &form_) {
    if (what == PropId::Caption) ::SetWindowTextW(window_, form_.Caption.get().c_str());
    if (what == PropId::Bounds)
      ::SetWindowPos(window_, nullptr, form_.Left, form_.Top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  HWND window = WindowOf(control);
  if (window == nullptr) return;
  switch (what) {
    case PropId::Caption:
      if (control.Kind() == ControlKind::TabSheet) {
        const auto& pages = form_.PageControl1.Pages;
        for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
          if (pages[i] == &control)
            SendTabCaption(WindowOf(form_.PageControl1), TCM_SETITEMW, i, pages[i]->Caption);
        }
      }
      ::SetWindowTextW(window, static_cast<TCaptioned&>(control).Caption.get().c_str());
      if (control.Kind() == ControlKind::Label) Place(control);
      ::InvalidateRect(window, nullptr, TRUE);
      break;
    case PropId::Text:
      if (control.Kind() == ControlKind::StatusBar) {
        MirrorStatusText(window);
        ::InvalidateRect(window, nullptr, TRUE);
      } else if (control.Kind() == ControlKind::Edit) {
        const std::wstring& text = static_cast<TEdit&>(control).Text;
        if (WindowText(window) != text) ::SetWindowTextW(window, text.c_str());
      }
      break;
    case PropId::Enabled:
      ::EnableWindow(window, control.Enabled ? TRUE : FALSE);
      break;
    case PropId::Visible:
      if (control.Kind() == ControlKind::ComboBox) {
        ApplyComboVisible();
      } else if (control.Kind() != ControlKind::TabSheet) {
        ::ShowWindow(window, control.Visible ? SW_SHOWNA : SW_HIDE);
      }
      break;
    case PropId::FontColor:
      ::InvalidateRect(window, nullptr, TRUE);
      break;
    case PropId::Bounds:
      Place(control);
      break;
    case PropId::Items:
      ApplyComboItems();
      break;
    case PropId::ItemIndex:
      ::SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(form_.cbx1.ItemIndex.get()), 0);
      break;
    case PropId::DroppedDown:
      if (!form_.cbx1.DroppedDown) {
        ::SendMessageW(window, CB_SHOWDROPDOWN, FALSE, 0);
      } else if (::IsWindowVisible(window)) {
        PostDrop();
      }
      break;
    case PropId::Cells:
    case PropId::GridSize:
    case PropId::ColWidths:
    case PropId::CurrentCell:
    case PropId::Scroll:
    case PropId::Repaint:
      if (control.Kind() == ControlKind::StringGrid) StringGridControl::Refresh(window);
      break;
    case PropId::ActivePage:
      ShowActivePage();
      break;
  }
}

// The status bar keeps the line the binding paints, so that it stays readable through SB_GETTEXT.
void Binding::MirrorStatusText(HWND bar) {
  statusText_ = form_.StatusBar1.SimpleText;
  ::SendMessageW(bar, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(statusText_.c_str()));
}

void Binding::ApplyComboItems() {
  HWND combo = WindowOf(form_.cbx1);
  ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const std::wstring& item : form_.cbx1.Items.get())
    ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(form_.cbx1.ItemIndex.get()), 0);
}

void Binding::ApplyComboVisible() {
  HWND combo = WindowOf(form_.cbx1);
  if (form_.cbx1.Visible) {
    // Over the pages: the drop-down belongs to the window itself.
    ::SetWindowPos(combo, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (form_.cbx1.DroppedDown) PostDrop();
    return;
  }
  if (::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) ::SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
  HWND focus = ::GetFocus();
  const bool hadFocus = focus == combo || ::IsChild(combo, focus);
  ::ShowWindow(combo, SW_HIDE);
  if (hadFocus && focusBeforeDrop_ != nullptr && ::IsWindow(focusBeforeDrop_)) ::SetFocus(focusBeforeDrop_);
}

// The list is opened once the event that asked for it is over: the list takes the mouse from the control
// that still holds it now.
void Binding::PostDrop() {
  if (dropPosted_) return;
  dropPosted_ = true;
  ::PostMessageW(window_, kDropMessage, 0, 0);
}

void Binding::OpenDropDown() {
  dropPosted_ = false;
  HWND combo = WindowOf(form_.cbx1);
  if (!Accepting() || !form_.cbx1.Visible || !form_.cbx1.DroppedDown || !::IsWindowVisible(combo)) return;
  HWND focus = ::GetFocus();
  if (focus != combo && !::IsChild(combo, focus)) focusBeforeDrop_ = focus;
  ::SetFocus(combo);
  ::SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
}

}  // namespace kavel::win32
