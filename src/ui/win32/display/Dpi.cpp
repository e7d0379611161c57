// The density functions by name, looked up when the program runs: user32's of Windows 10 1607 on, and
// shcore's of Windows 8.1 on, loaded from the system folder (tools/check-imports keeps all of them out of the
// program's imports, where their absence would stop the program from starting on older systems).
#include "ui/win32/display/Dpi.h"

#include <memory>
#include <utility>

#include "platform/win32/SystemLibrary.h"
#include "ui/win32/gdi/UiHandles.h"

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
  const WindowDc screen(nullptr);
  const int dpi = screen.Get() != nullptr ? ::GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
  return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

// user32's functions of the awareness modes, where this system has them.
DpiFunctions::Table User32Functions() {
  HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  DpiFunctions::Table functions;
  functions.getDpiForWindow = Lookup<UINT(WINAPI*)(HWND)>(user32, "GetDpiForWindow");
  functions.adjustWindowRectExForDpi =
      Lookup<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>(user32, "AdjustWindowRectExForDpi");
  functions.enableNonClientDpiScaling = Lookup<BOOL(WINAPI*)(HWND)>(user32, "EnableNonClientDpiScaling");
  functions.monitorFromWindow = &::MonitorFromWindow;
  return functions;
}

// The monitors' densities of shcore.dll, loaded from the system folder; empty where this system lacks them.
DpiFunctions::Table ShcoreFunctions() {
  DpiFunctions::Table functions;
  functions.monitorFromWindow = &::MonitorFromWindow;
  auto shcore = std::make_shared<const LibraryHandle>(LoadSystemLibrary(L"shcore.dll"));
  const auto getDpiForMonitor =
      Lookup<HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*)>(shcore->Get(), "GetDpiForMonitor");
  if (getDpiForMonitor == nullptr) return functions;
  // shcore.dll stays loaded while a copy of the function may call into it.
  functions.getDpiForMonitor = [shcore = std::move(shcore), getDpiForMonitor](HMONITOR monitor, int kind,
                                                                              UINT* x, UINT* y) {
    return getDpiForMonitor(monitor, kind, x, y);
  };
  return functions;
}

}  // namespace

DpiFunctions DpiFunctions::OfSystem() {
  return Of(ThreadIsPerMonitorV2() ? DpiAwareness::PerMonitorV2 : DpiAwareness::PerMonitorV1);
}

DpiFunctions DpiFunctions::Of(DpiAwareness awareness) {
  DpiFunctions functions = Of(awareness, User32Functions());
  // shcore.dll is loaded only where user32 offers no newer awareness mode.
  if (functions.Awareness() == DpiAwareness::System && awareness >= DpiAwareness::Monitor)
    return Of(DpiAwareness::Monitor, ShcoreFunctions());
  return functions;
}

DpiFunctions DpiFunctions::Of(DpiAwareness awareness, const Table& functions) {
  for (auto taken = static_cast<int>(awareness); taken > static_cast<int>(DpiAwareness::System); --taken) {
    DpiFunctions functionsOfIt;
    if (functionsOfIt.Take(static_cast<DpiAwareness>(taken), functions)) return functionsOfIt;
  }
  return {};
}

bool DpiFunctions::Take(DpiAwareness awareness, const Table& functions) {
  awareness_ = awareness;
  switch (awareness) {
    case DpiAwareness::PerMonitorV1:
      functions_.enableNonClientDpiScaling = functions.enableNonClientDpiScaling;
      if (!functions_.enableNonClientDpiScaling) return false;
      [[fallthrough]];
    case DpiAwareness::PerMonitorV2:
      functions_.getDpiForWindow = functions.getDpiForWindow;
      functions_.adjustWindowRectExForDpi = functions.adjustWindowRectExForDpi;
      return functions_.getDpiForWindow && functions_.adjustWindowRectExForDpi;
    case DpiAwareness::Monitor:
      functions_.monitorFromWindow = functions.monitorFromWindow;
      functions_.getDpiForMonitor = functions.getDpiForMonitor;
      return functions_.monitorFromWindow && functions_.getDpiForMonitor;
    case DpiAwareness::System:
      return true;
  }
  return false;
}

void DpiFunctions::WindowCreating(HWND window) const {
  if (functions_.enableNonClientDpiScaling) functions_.enableNonClientDpiScaling(window);
}

UINT DpiFunctions::ForWindow(HWND window) const {
  if (functions_.getDpiForWindow) return functions_.getDpiForWindow(window);
  if (functions_.getDpiForMonitor) {
    UINT x = 0;
    UINT y = 0;
    if (SUCCEEDED(functions_.getDpiForMonitor(functions_.monitorFromWindow(window, MONITOR_DEFAULTTONEAREST),
                                              kEffectiveDpi, &x, &y)) &&
        y > 0)
      return y;
  }
  return SystemDpi();
}

void DpiFunctions::AdjustWindowRect(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) const {
  if (functions_.adjustWindowRectExForDpi) {
    functions_.adjustWindowRectExForDpi(&rect, style, FALSE, exStyle, dpi);
  } else {
    ::AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  }
}

}  // namespace kavel::win32
