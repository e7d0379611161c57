#pragma once
// The window is laid out in pixels at 96 DPI and shown at the density of its display.
#include <windows.h>

#include <functional>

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

// Tahoma 8 points: a character height of 11 pixels at 96 DPI, and above it the 8 points at that
// density (13 pixels at 120, 16 at 144, 19 at 168, 21 at 192), as the system scales its own 8-point fonts.
// The boxes grow by the density's exact ratio, the font by whole pixels no larger than its own share: the
// texts that fill their boxes at 96 keep fitting them, where 11 pixels scaled like a length would round up
// (14 at 120) and outgrow them.
inline int FontHeight(UINT dpi) {
  return -::MulDiv(8, static_cast<int>(dpi), 72);
}

// How a Windows gives a window its density, its DPI awareness: one mode per generation, oldest first. The
// program runs on every Windows from 7 on; the manifest asks each for what it has of per-monitor density, and
// the functions of the newer awareness modes are looked up when the program runs, so that their absence is an
// older awareness mode rather than a loader's refusal to start the program.
enum class DpiAwareness {
  // Windows 7 and 8: one density for the whole logon session, the system's (GetDeviceCaps); the frame is
  // the system's.
  System,
  // Windows 8.1 to 10 1511: per-monitor (version 1), the density of the window's monitor (GetDpiForMonitor,
  // shcore.dll); Windows does not scale the frame, which keeps the system's metrics.
  Monitor,
  // Windows 10 1607: per-monitor version 1, the window's density (GetDpiForWindow); Windows scales the frame
  // with it when asked at the window's creation (EnableNonClientDpiScaling), and the frame is computed at it.
  PerMonitorV1,
  // Windows 10 1703 on: per-monitor version 2, which scales the frame by itself.
  PerMonitorV2,
};

// The density functions of one awareness mode, as this system has them.
class DpiFunctions {
 public:
  // The functions that the awareness modes call, each empty where this system lacks it. A test hands over
  // functions of its own, which answer as another system would and record what an awareness mode asks.
  struct Table {
    std::function<UINT(HWND)> getDpiForWindow;                                      // user32, 10 1607 on
    std::function<BOOL(RECT*, DWORD, BOOL, DWORD, UINT)> adjustWindowRectExForDpi;  // user32, 10 1607 on
    std::function<BOOL(HWND)> enableNonClientDpiScaling;                            // user32, 10 1607 on
    std::function<HMONITOR(HWND, DWORD)> monitorFromWindow;                         // user32, every Windows
    std::function<HRESULT(HMONITOR, int, UINT*, UINT*)> getDpiForMonitor;           // shcore, 8.1 on
  };

  // The awareness mode of this system: the newest whose functions it has, version 2 only where the thread
  // runs aware of it.
  static DpiFunctions OfSystem();
  // The awareness mode of that generation, or, where this system lacks one of its functions, the newest older
  // awareness mode that it has: a test forces each awareness mode in turn.
  static DpiFunctions Of(DpiAwareness awareness);
  // The same with these functions in place of the system's.
  static DpiFunctions Of(DpiAwareness awareness, const Table& functions);

  DpiAwareness Awareness() const { return awareness_; }

  // At the form's WM_NCCREATE: where Windows scales the frame only when asked, asks for it.
  void WindowCreating(HWND window) const;
  // The window's density.
  UINT ForWindow(HWND window) const;
  // Grows a client rectangle to the window's outer one: at a density where Windows scales the frame, with
  // the system's frame otherwise.
  void AdjustWindowRect(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) const;

 private:
  // Takes the functions of that awareness; false when the table lacks one of them.
  bool Take(DpiAwareness awareness, const Table& functions);

  DpiAwareness awareness_ = DpiAwareness::System;
  Table functions_;  // those of the awareness mode alone
};

}  // namespace kavel::win32
