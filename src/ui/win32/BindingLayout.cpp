// Places: the form's places at 96 dots per inch, scaled by the window's density and again when it changes.
// What a kind of control does with its place is its binder's.
#include <utility>

#include "Binding.h"
#include "BindingSupport.h"
#include "binders/ControlMessages.h"

namespace kavel::win32 {

// The frame's outer size around the model's client size at the window's density.
SIZE Binding::OuterSize() const {
  RECT outer{0, 0, Scale(form_.ClientWidth, dpi_), Scale(form_.ClientHeight, dpi_)};
  dpiFunctions_.AdjustWindowRect(outer, kFormStyle, kFormExStyle, dpi_);
  return {outer.right - outer.left, outer.bottom - outer.top};
}

void Binding::Layout() {
  for (TControl* control : form_.Model().controls) {
    if (control != &form_) Place(*control);
  }
}

void Binding::Place(TControl& control) {
  ControlBinder* binder = BinderOf(control);
  if (binder == nullptr || binder->Window() == nullptr) return;
  RECT rect{Scale(control.Left, dpi_), Scale(control.Top, dpi_), 0, 0};
  rect.right = rect.left + Scale(control.Width, dpi_);
  rect.bottom = rect.top + Scale(control.Height, dpi_);
  rect = binder->PlaceFrom(rect);
  ::SetWindowPos(binder->Window(), nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
  binder->Placed();
  if (tooltip_ != nullptr && !control.Hint.empty())
    MoveTool(tooltip_, ToolOverPlace(binder->Window(), ::GetDlgCtrlID(binder->Window())));
}

void Binding::OnDpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  // The old fonts go only after no control uses them any more: at the end of this function.
  const FontHandle oldFont = std::move(font_);
  const FontHandle oldLinkFont = std::move(linkFont_);
  MakeFontsAndGlyphs();
  ApplyFonts();
  const SIZE outer = OuterSize();
  ::SetWindowPos(window_, nullptr, suggested.left, suggested.top, outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  form_.Width.SetQuietly(outer.cx);
  form_.Height.SetQuietly(outer.cy);
  Layout();
  ::InvalidateRect(window_, nullptr, TRUE);
}

}  // namespace kavel::win32
