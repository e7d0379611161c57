#pragma once
// Places: the form's places at 96 DPI, scaled by the window's density. What a kind of control does
// with its place is its binder's.
#include <windows.h>

#include "app/model/Form.h"
#include "ui/win32/binders/ControlBinder.h"
#include "ui/win32/display/Dpi.h"

namespace kavel::win32 {

class FormLayout {
 public:
  FormLayout(const TForm& form, const DpiFunctions& dpiFunctions)
      : form_(form), dpiFunctions_(dpiFunctions) {}

  // The frame's outer size around the model's client size at the density.
  SIZE OuterSize(UINT dpi) const;
  // Where the binder's control goes on its parent at the density; its window need not exist yet.
  RECT PlaceOf(ControlBinder& binder, UINT dpi) const;
  // Moves the binder's control to its place at the density.
  void Place(ControlBinder& binder, UINT dpi) const;

 private:
  const TForm& form_;
  const DpiFunctions& dpiFunctions_;
};

}  // namespace kavel::win32
