#pragma once
// Owners of the window system's objects that the window creates: each is released exactly once.
#include <windows.h>

#include <uxtheme.h>

#include "platform/UniqueHandle.h"

namespace kavel::win32 {

namespace detail {
template <class Object>
void DeleteGdiObject(Object object) {
  ::DeleteObject(object);
}
inline void DeleteMemoryDc(HDC dc) {
  ::DeleteDC(dc);
}
inline void CloseTheme(HTHEME theme) {
  ::CloseThemeData(theme);
}
}  // namespace detail

using FontHandle = UniqueHandle<HFONT, &detail::DeleteGdiObject<HFONT>, &NullOf<HFONT>>;
using BitmapHandle = UniqueHandle<HBITMAP, &detail::DeleteGdiObject<HBITMAP>, &NullOf<HBITMAP>>;
using BrushHandle = UniqueHandle<HBRUSH, &detail::DeleteGdiObject<HBRUSH>, &NullOf<HBRUSH>>;
using PenHandle = UniqueHandle<HPEN, &detail::DeleteGdiObject<HPEN>, &NullOf<HPEN>>;
// From CreateCompatibleDC.
using MemoryDcHandle = UniqueHandle<HDC, &detail::DeleteMemoryDc, &NullOf<HDC>>;
// From OpenThemeData.
using ThemeHandle = UniqueHandle<HTHEME, &detail::CloseTheme, &NullOf<HTHEME>>;

// A window's device context from GetDC, released to the same window. Null when the system gave none; a null
// window is the screen's.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() {
    if (dc_ != nullptr) ::ReleaseDC(window_, dc_);
  }
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// The painting of a WM_PAINT: BeginPaint, and EndPaint with the same window and paint structure, also when
// the painting fails.
class PaintDc {
 public:
  explicit PaintDc(HWND window) : window_(window), dc_(::BeginPaint(window, &paint_)) {}
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;
  ~PaintDc() { ::EndPaint(window_, &paint_); }
  HDC Get() const { return dc_; }
  const RECT& Area() const { return paint_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

}  // namespace kavel::win32
