#pragma once
// Owners of the window system's objects that the binding creates: each is released exactly once.
#include <windows.h>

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
inline void ReleaseScreenDc(HDC dc) {
  ::ReleaseDC(nullptr, dc);
}
}  // namespace detail

using FontHandle = UniqueHandle<HFONT, &detail::DeleteGdiObject<HFONT>, &NullOf<HFONT>>;
using BitmapHandle = UniqueHandle<HBITMAP, &detail::DeleteGdiObject<HBITMAP>, &NullOf<HBITMAP>>;
using BrushHandle = UniqueHandle<HBRUSH, &detail::DeleteGdiObject<HBRUSH>, &NullOf<HBRUSH>>;
using PenHandle = UniqueHandle<HPEN, &detail::DeleteGdiObject<HPEN>, &NullOf<HPEN>>;
// From CreateCompatibleDC.
using MemoryDcHandle = UniqueHandle<HDC, &detail::DeleteMemoryDc, &NullOf<HDC>>;
// From GetDC(nullptr): the whole screen's.
using ScreenDcHandle = UniqueHandle<HDC, &detail::ReleaseScreenDc, &NullOf<HDC>>;

}  // namespace kavel::win32
