// The per-window density functions by name, so that their absence is a fallback rather than a loader's
// refusal to start the program.
#include "Dpi.h"

#include "UiHandles.h"

namespace kavel::win32 {

namespace {

// GetProcAddress hands every function over under one type; the caller knows the real one.
template <typename Function>
Function Lookup(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

}  // namespace

DpiFunctions DpiFunctions::OfSystem() {
  DpiFunctions functions;
  if (HMODULE user32 = ::GetModuleHandleW(L"user32.dll")) {
    functions.getDpiForWindow_ = Lookup<GetDpiForWindowFunction>(user32, "GetDpiForWindow");
    functions.adjustWindowRectExForDpi_ =
        Lookup<AdjustWindowRectExForDpiFunction>(user32, "AdjustWindowRectExForDpi");
  }
  return functions;
}

UINT DpiFunctions::ForWindow(HWND window) const {
  if (getDpiForWindow_ != nullptr) return getDpiForWindow_(window);
  const ScreenDcHandle screen(::GetDC(nullptr));
  const int dpi = screen ? ::GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
  return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

void DpiFunctions::AdjustWindowRect(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) const {
  if (adjustWindowRectExForDpi_ != nullptr) {
    adjustWindowRectExForDpi_(&rect, style, FALSE, exStyle, dpi);
  } else {
    ::AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  }
}

}  // namespace kavel::win32
