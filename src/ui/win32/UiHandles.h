#pragma once
// Owners of the window system's objects that the binding creates: each is released exactly once.
#include <windows.h>

#include "platform/UniqueHandle.h"

namespace kavel::win32 {

namespace detail {
inline void FreeFont(HFONT font) {
  ::DeleteObject(font);
}
inline void FreeBitmap(HBITMAP bitmap) {
  ::DeleteObject(bitmap);
}
inline void DeleteMemoryDc(HDC dc) {
  ::DeleteDC(dc);
}
inline void ReleaseScreenDc(HDC dc) {
  ::ReleaseDC(nullptr, dc);
}
}  // namespace detail

using FontHandle = UniqueHandle<HFONT, &detail::FreeFont, &NullOf<HFONT>>;
using BitmapHandle = UniqueHandle<HBITMAP, &detail::FreeBitmap, &NullOf<HBITMAP>>;
// From CreateCompatibleDC.
using MemoryDcHandle = UniqueHandle<HDC, &detail::DeleteMemoryDc, &NullOf<HDC>>;
// From GetDC(nullptr): the whole screen's.
using ScreenDcHandle = UniqueHandle<HDC, &detail::ReleaseScreenDc, &NullOf<HDC>>;

}  // namespace kavel::win32
