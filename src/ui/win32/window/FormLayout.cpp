#include "ui/win32/window/FormLayout.h"

#include "ui/win32/window/FormWindowStyle.h"

namespace kavel::win32 {

SIZE FormLayout::OuterSize(UINT dpi) const {
  RECT outer{0, 0, Scale(form_.ClientWidth, dpi), Scale(form_.ClientHeight, dpi)};
  dpiFunctions_.AdjustWindowRect(outer, kFormStyle, kFormExStyle, dpi);
  return {outer.right - outer.left, outer.bottom - outer.top};
}

RECT FormLayout::PlaceOf(ControlBinder& binder, UINT dpi) const {
  const TControl& control = binder.Control();
  RECT rect{Scale(control.Left, dpi), Scale(control.Top, dpi), 0, 0};
  rect.right = rect.left + Scale(control.Width, dpi);
  rect.bottom = rect.top + Scale(control.Height, dpi);
  return binder.PlaceFrom(rect);
}

void FormLayout::Place(ControlBinder& binder, UINT dpi) const {
  if (binder.Window() == nullptr) return;
  const RECT rect = PlaceOf(binder, dpi);
  ::SetWindowPos(binder.Window(), nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
  binder.Placed();
}

}  // namespace kavel::win32
