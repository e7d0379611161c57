#include "ui/win32/Start.h"

#include <exception>
#include <utility>

namespace kavel::win32 {

std::unique_ptr<FormWindow> StartWindow(TApplication& application, const Ports& ports, Win32Toolkit& toolkit,
                                        DpiFunctions dpiFunctions, ContrastSetting contrast) {
  try {
    std::unique_ptr<FormWindow> window;
    application.CreateForm(ports, [&](TForm1& form) {
      window = std::make_unique<FormWindow>(application, form, toolkit, std::move(dpiFunctions),
                                            std::move(contrast));
    });
    // The controls are made as the window is first shown.
    window->Show();
    return window;
  } catch (...) {
    // The half-built window has gone with its FormWindow: the box's own message loop dispatches nothing to
    // it.
    application.ShowException(std::current_exception());
    return nullptr;
  }
}

}  // namespace kavel::win32
