#pragma once
// The window's start, one sequence for the program (Program.cpp) and the Windows tests of the real window:
// the application's form built with the real FormWindow, its created event run, and the window shown. When a
// step fails (the system refuses a window, a library is missing), what was built goes first, and then the
// application's error box says which step failed and why: a start never ends without a word.
#include <memory>

#include "app/Application.h"
#include "platform/Ports.h"
#include "ui/win32/display/Contrast.h"
#include "ui/win32/display/Dpi.h"
#include "ui/win32/toolkit/Win32Toolkit.h"
#include "ui/win32/window/FormWindow.h"

namespace kavel::win32 {

// The shown window of the application on these ports; empty when the start failed and the error box has
// been shown. The density functions and the contrast setting are the system's unless a test gives its own.
std::unique_ptr<FormWindow> StartWindow(TApplication& application, const Ports& ports, Win32Toolkit& toolkit,
                                        DpiFunctions dpiFunctions = DpiFunctions::OfSystem(),
                                        ContrastSetting contrast = ContrastSetting::OfSystem());

}  // namespace kavel::win32
