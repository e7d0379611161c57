#pragma once
// The binder of each control kind: each kind's file makes its binder with its own Bind, found here by the
// control's own class.
#include <memory>

#include "app/model/ControlKinds.h"
#include "ui/win32/binders/ControlBinder.h"

namespace kavel::win32 {

std::unique_ptr<ControlBinder> Bind(BinderHost& host, TLabel& label);
std::unique_ptr<ControlBinder> Bind(BinderHost& host, TEdit& edit);
// Push buttons and glyph buttons alike.
std::unique_ptr<ControlBinder> Bind(BinderHost& host, TButton& button);
std::unique_ptr<ControlBinder> Bind(BinderHost& host, TGroupBox& box);
std::unique_ptr<ControlBinder> Bind(BinderHost& host, TPageControl& pages);
std::unique_ptr<ControlBinder> Bind(BinderHost& host, TTabSheet& page);
std::unique_ptr<ControlBinder> Bind(BinderHost& host, TComboBox& combo);
std::unique_ptr<ControlBinder> Bind(BinderHost& host, TStatusBar& bar);
std::unique_ptr<ControlBinder> Bind(BinderHost& host, TPanel& panel);
std::unique_ptr<ControlBinder> Bind(BinderHost& host, TStringGrid& grid);

// The binder of the control's kind; null for the form, which is the form window's own.
inline std::unique_ptr<ControlBinder> MakeBinder(BinderHost& host, TControl& control) {
  return VisitControl(control, [&host](auto& kind) { return Bind(host, kind); });
}

}  // namespace kavel::win32
