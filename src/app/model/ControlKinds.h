#pragma once
// A control of the model as its own class, by its kind: the one place that knows which class each kind is.
#include <utility>

#include "app/model/Form.h"
#include "app/model/StringGrid.h"

namespace kavel {

// Calls visit with the control as its own class and returns what it returns. The form is the window itself
// and no control's own class: for it, the default value of what visit returns.
template <class Visit>
auto VisitControl(TControl& control, Visit&& visit) -> decltype(visit(std::declval<TLabel&>())) {
  switch (control.Kind()) {
    case ControlKind::Label:
      return visit(static_cast<TLabel&>(control));
    case ControlKind::Edit:
      return visit(static_cast<TEdit&>(control));
    case ControlKind::Button:
    case ControlKind::BitBtn:
      return visit(static_cast<TButton&>(control));
    case ControlKind::GroupBox:
      return visit(static_cast<TGroupBox&>(control));
    case ControlKind::PageControl:
      return visit(static_cast<TPageControl&>(control));
    case ControlKind::TabSheet:
      return visit(static_cast<TTabSheet&>(control));
    case ControlKind::ComboBox:
      return visit(static_cast<TComboBox&>(control));
    case ControlKind::StatusBar:
      return visit(static_cast<TStatusBar&>(control));
    case ControlKind::Panel:
      return visit(static_cast<TPanel&>(control));
    case ControlKind::StringGrid:
      return visit(static_cast<TStringGrid&>(control));
    case ControlKind::Form:
      break;
  }
  return {};
}

}  // namespace kavel
