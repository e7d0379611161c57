#pragma once
// The binder of each control kind, each in its own file.
#include <memory>

#include "ControlBinder.h"
#include "app/model/Form.h"
#include "app/model/StringGrid.h"

namespace kavel::win32 {

std::unique_ptr<ControlBinder> BindLabel(BinderHost& host, TLabel& label);
std::unique_ptr<ControlBinder> BindEdit(BinderHost& host, TEdit& edit);
// Push buttons and glyph buttons alike.
std::unique_ptr<ControlBinder> BindButton(BinderHost& host, TButton& button);
std::unique_ptr<ControlBinder> BindGroupBox(BinderHost& host, TGroupBox& box);
std::unique_ptr<ControlBinder> BindPageControl(BinderHost& host, TPageControl& pages);
std::unique_ptr<ControlBinder> BindTabSheet(BinderHost& host, TTabSheet& page);
std::unique_ptr<ControlBinder> BindComboBox(BinderHost& host, TComboBox& combo);
std::unique_ptr<ControlBinder> BindStatusBar(BinderHost& host, TStatusBar& bar);
std::unique_ptr<ControlBinder> BindPanel(BinderHost& host, TPanel& panel);
std::unique_ptr<ControlBinder> BindStringGrid(BinderHost& host, TStringGrid& grid);

// The window classes of the binding's own controls (the pages and the panel); their windows' messages come to
// their binders through the binding.
inline constexpr wchar_t kPageClass[] = L"KavelPage";
inline constexpr wchar_t kPanelClass[] = L"KavelPanel";

}  // namespace kavel::win32
