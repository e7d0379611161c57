#include "ui/win32/Program.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <exception>
#include <memory>

#include "app/Application.h"
#include "platform/win32/Win32Platform.h"
#include "ui/win32/Start.h"
#include "ui/win32/toolkit/Win32Toolkit.h"
#include "ui/win32/window/FormWindow.h"

namespace kavel::win32 {

namespace {

// The user-interface thread is a single-threaded apartment for as long as the program runs: the database
// access needs it.
class ComApartment {
 public:
  ComApartment() : initialised_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (initialised_) ::CoUninitialize();
  }

 private:
  bool initialised_;
};

}  // namespace

int RunProgram() {
  Win32Toolkit toolkit;
  try {
    const ComApartment apartment;
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES;
    ::InitCommonControlsEx(&controls);
    Win32Platform platform(toolkit);
    TApplication application(toolkit);
    // Declared after the application: the window is destroyed before the form it mirrors.
    const std::unique_ptr<FormWindow> window = StartWindow(application, platform.ports, toolkit);
    if (!window) return kFailedStart;
    toolkit.RunMessageLoop();
  } catch (...) {
    // What fails before the window's start, which shows its own failure (Start.h): the platform's ports.
    TApplication(toolkit).ShowException(std::current_exception());
    return kFailedStart;
  }
  return 0;
}

}  // namespace kavel::win32
