/*
 * Measures how far apart two controls' windows lie on screen and shifts the point by that.
 */
#include "ui/win32/window/WindowGeometry.h"

#include "ui/win32/display/Dpi.h"

namespace kavel::win32 {

TPoint WindowGeometry::MapClientPoint(const TControl& from, const TControl& to, TPoint point) const {
  HWND source = host_.WindowOf(from);
  HWND target = host_.WindowOf(to);
  if (source == nullptr || target == nullptr) return from.ClientToParentByPlaces(point, to);
  POINT origin{0, 0};
  ::MapWindowPoints(source, target, &origin, 1);
  const UINT dpi = host_.Dpi();
  // Only the offset is in device pixels and needs unscaling; point is already in layout pixels.
  return {point.x + Unscale(origin.x, dpi), point.y + Unscale(origin.y, dpi)};
}

}  // namespace kavel::win32
