#pragma once
// The window is laid out in pixels at 96 dots per inch and shown at the density of its display.
#include <windows.h>

namespace kavel::win32 {

inline constexpr UINT kDesignDpi = USER_DEFAULT_SCREEN_DPI;

// A length of the layout at the window's density.
inline int Scale(int value, UINT dpi) {
  return ::MulDiv(value, static_cast<int>(dpi), kDesignDpi);
}

// A length of the window back in layout units.
inline int Unscale(int value, UINT dpi) {
  return ::MulDiv(value, kDesignDpi, static_cast<int>(dpi));
}

// Tahoma 8 points: a character height of 11 pixels at 96 dots per inch.
inline int FontHeight(UINT dpi) {
  return -Scale(11, dpi);
}

}  // namespace kavel::win32
