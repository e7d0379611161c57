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

// Tahoma 8 points: a character height of 11 pixels at 96 dots per inch, and above it the 8 points at that
// density (13 pixels at 120, 16 at 144, 19 at 168, 21 at 192), as the system scales its own 8-point fonts.
// The boxes grow by the density's exact ratio, the font by whole pixels no larger than its own share: the
// texts that fill their boxes at 96 keep fitting them, where 11 pixels scaled like a length would round up
// (14 at 120) and outgrow them.
inline int FontHeight(UINT dpi) {
  return -::MulDiv(8, static_cast<int>(dpi), 72);
}

// The density functions of Windows 10 (version 1607 on), looked up when the program runs: the program also
// runs on Windows 7 and 8, where they are missing and the system-wide density stands in (a window there has
// no density of its own).
class DpiFunctions {
 public:
  // Whatever this system has.
  static DpiFunctions OfSystem();
  // None, as on Windows 7 and 8: every answer from the fallback.
  static DpiFunctions None() { return {}; }

  // The window's density; without the per-window function, the screen's.
  UINT ForWindow(HWND window) const;
  // Grows a client rectangle to the window's outer one at a density; without the per-density function, at the
  // system's.
  void AdjustWindowRect(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) const;

 private:
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

  GetDpiForWindowFunction getDpiForWindow_ = nullptr;
  AdjustWindowRectExForDpiFunction adjustWindowRectExForDpi_ = nullptr;
};

}  // namespace kavel::win32
