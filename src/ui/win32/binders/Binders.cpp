/*
 * Chooses a control's binder by its Kind() and passes the control on as its own class. The casts
 * are unchecked, so a control must report a kind only if it really is of the class named in that
 * case.
 */
#include "Binders.h"

namespace kavel::win32 {

std::unique_ptr<ControlBinder> MakeBinder(BinderHost& host, TControl& control) {
  switch (control.Kind()) {
    case ControlKind::Label:
      return BindLabel(host, static_cast<TLabel&>(control));
    case ControlKind::Edit:
      return BindEdit(host, static_cast<TEdit&>(control));
    case ControlKind::Button:
    // Both button kinds share one binder, so a BitBtn must also be a TButton.
    case ControlKind::BitBtn:
      return BindButton(host, static_cast<TButton&>(control));
    case ControlKind::GroupBox:
      return BindGroupBox(host, static_cast<TGroupBox&>(control));
    case ControlKind::PageControl:
      return BindPageControl(host, static_cast<TPageControl&>(control));
    case ControlKind::TabSheet:
      return BindTabSheet(host, static_cast<TTabSheet&>(control));
    case ControlKind::ComboBox:
      return BindComboBox(host, static_cast<TComboBox&>(control));
    case ControlKind::StatusBar:
      return BindStatusBar(host, static_cast<TStatusBar&>(control));
    case ControlKind::Panel:
      return BindPanel(host, static_cast<TPanel&>(control));
    case ControlKind::StringGrid:
      return BindStringGrid(host, static_cast<TStringGrid&>(control));
    case ControlKind::Form:
      break;
  }
  // Reached for the form, so callers must expect null.
  return nullptr;
}

}  // namespace kavel::win32
