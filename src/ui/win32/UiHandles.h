#pragma once
// Owners of the window system's objects that the binding creates: each is released exactly once.
#include <windows.h>

#include "platform/win32/UniqueHandle.h"

namespace kavel::win32 {

namespace detail {
inline HWND NullWindow() {
  return nullptr;
}
inline HFONT NullFont() {
  return nullptr;
}
inline HBITMAP NullBitmap() {
  return nullptr;
}
inline HICON NullIcon() {
  return nullptr;
}
inline void DestroyWindowHandle(HWND window) {
  ::DestroyWindow(window);
}
inline void DeleteFont(HFONT font) {
  ::DeleteObject(font);
}
inline void DeleteBitmap(HBITMAP bitmap) {
  ::DeleteObject(bitmap);
}
inline void DestroyIconHandle(HICON icon) {
  ::DestroyIcon(icon);
}
}  // namespace detail

using WindowHandle = UniqueHandle<HWND, &detail::DestroyWindowHandle, &detail::NullWindow>;
using FontHandle = UniqueHandle<HFONT, &detail::DeleteFont, &detail::NullFont>;
using BitmapHandle = UniqueHandle<HBITMAP, &detail::DeleteBitmap, &detail::NullBitmap>;
using IconHandle = UniqueHandle<HICON, &detail::DestroyIconHandle, &detail::NullIcon>;

}  // namespace kavel::win32
