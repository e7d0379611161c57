#pragma once
// Where the window shows the model's controls, asked of the live windows when the logic needs it.
#include "app/model/Controls.h"
#include "ui/win32/binders/BinderHost.h"

namespace kavel::win32 {

class WindowGeometry : public ModelGeometry {
 public:
  explicit WindowGeometry(const BinderHost& host) : host_(host) {}

  // The offset between the two client areas, in layout pixels; by the model's places while either control
  // has no window.
  TPoint MapClientPoint(const TControl& from, const TControl& to, TPoint point) const override;

 private:
  const BinderHost& host_;
};

}  // namespace kavel::win32
