#pragma once
// The one way a GDI object goes into a device context: for one scope, with the previous one put back when the
// scope ends, so no drawing leaves a font, pen, brush or bitmap selected behind it.
#include <windows.h>

namespace kavel::win32 {

class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() {
    if (previous_ != nullptr) ::SelectObject(dc_, previous_);
  }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace kavel::win32
