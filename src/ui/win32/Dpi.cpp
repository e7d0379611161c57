// The density functions by name, looked up when the program runs: user32's of Windows 10 1607 on, and
// shcore's of Windows 8.1 on, loaded from the system folder (tools/check-imports keeps all of them out of the
// program's imports, where their absence would stop the program from starting on older systems).
#include "Dpi.h"

#include "UiHandles.h"

namespace kavel::win32 {

namespace {

// GetProcAddress hands every function over under one type; the caller knows the real one.
template <typename Function>
Function Lookup(HMODULE module, const char* name) {
  return module == nullptr
             ? nullptr
             : reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

// A density awareness context, a handle of its own kind for Windows 10 (DPI_AWARENESS_CONTEXT).
using AwarenessContext = HANDLE;
// DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, which Windows 10 knows from 1703 on.
const AwarenessContext kPerMonitorV2 = reinterpret_cast<AwarenessContext>(static_cast<INT_PTR>(-4));
// MDT_EFFECTIVE_DPI: the density that the user's scale gives the monitor.
constexpr int kEffectiveDpi = 0;

// Whether the thread runs per-monitor aware in version 2: the manifest asks for it, and Windows 10 gives it
// from 1703 on; 1607 does not know it and compares it with nothing.
bool ThreadIsPerMonitorV2() {
  HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  const auto current = Lookup<AwarenessContext(WINAPI*)()>(user32, "GetThreadDpiAwarenessContext");
  const auto equal =
      Lookup<BOOL(WINAPI*)(AwarenessContext, AwarenessContext)>(user32, "AreDpiAwarenessContextsEqual");
  return current != nullptr && equal != nullptr && equal(current(), kPerMonitorV2) != FALSE;
}

// The density of the logon session, which every window has on Windows 7 and 8.
UINT SystemDpi() {
  const ScreenDcHandle screen(::GetDC(nullptr));
  const int dpi = screen ? ::GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
  return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

}  // namespace

DpiFunctions DpiFunctions::OfSystem() {
  return Of(ThreadIsPerMonitorV2() ? DpiRoad::PerMonitorV2 : DpiRoad::PerMonitorV1);
}

DpiFunctions DpiFunctions::Of(DpiRoad road) {
  for (auto taken = static_cast<int>(road); taken > static_cast<int>(DpiRoad::System); --taken) {
    DpiFunctions functions;
    if (functions.Take(static_cast<DpiRoad>(taken))) return functions;
  }
  return {};
}

bool DpiFunctions::Take(DpiRoad road) {
  road_ = road;
  HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  switch (road) {
    case DpiRoad::PerMonitorV1:
      enableNonClientDpiScaling_ =
          Lookup<EnableNonClientDpiScalingFunction>(user32, "EnableNonClientDpiScaling");
      if (enableNonClientDpiScaling_ == nullptr) return false;
      [[fallthrough]];
    case DpiRoad::PerMonitorV2:
      getDpiForWindow_ = Lookup<GetDpiForWindowFunction>(user32, "GetDpiForWindow");
      adjustWindowRectExForDpi_ =
          Lookup<AdjustWindowRectExForDpiFunction>(user32, "AdjustWindowRectExForDpi");
      return getDpiForWindow_ != nullptr && adjustWindowRectExForDpi_ != nullptr;
    case DpiRoad::Monitor:
      shcore_ = std::make_shared<const LibraryHandle>(LoadSystemLibrary(L"shcore.dll"));
      getDpiForMonitor_ = Lookup<GetDpiForMonitorFunction>(shcore_->Get(), "GetDpiForMonitor");
      return getDpiForMonitor_ != nullptr;
    case DpiRoad::System:
      return true;
  }
  return false;
}

void DpiFunctions::WindowCreating(HWND window) const {
  if (enableNonClientDpiScaling_ != nullptr) enableNonClientDpiScaling_(window);
}

UINT DpiFunctions::ForWindow(HWND window) const {
  if (getDpiForWindow_ != nullptr) return getDpiForWindow_(window);
  if (getDpiForMonitor_ != nullptr) {
    UINT x = 0;
    UINT y = 0;
    if (SUCCEEDED(getDpiForMonitor_(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), kEffectiveDpi, &x,
                                    &y)) &&
        y > 0)
      return y;
  }
  return SystemDpi();
}

void DpiFunctions::AdjustWindowRect(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) const {
  if (adjustWindowRectExForDpi_ != nullptr) {
    adjustWindowRectExForDpi_(&rect, style, FALSE, exStyle, dpi);
  } else {
    ::AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  }
}

}  // namespace kavel::win32
