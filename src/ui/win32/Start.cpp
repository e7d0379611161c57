#include "ui/win32/Start.h"

#include <exception>
#include <utility>

namespace kavel::win32 {

std::unique_ptr<Binding> StartWindow(TApplication& application, const Ports& ports, Win32Toolkit& toolkit,
                                     DpiFunctions dpiFunctions, ContrastSetting contrast) {
  try {
    std::unique_ptr<Binding> binding;
    application.CreateForm(ports, [&](TForm1& form) {
      binding =
          std::make_unique<Binding>(application, form, toolkit, std::move(dpiFunctions), std::move(contrast));
    });
    // The controls are made as the window is first shown.
    binding->Show();
    return binding;
  } catch (...) {
    // The half-built window has gone with the binding: the box's own message loop dispatches nothing to it.
    application.ShowException(std::current_exception());
    return nullptr;
  }
}

}  // namespace kavel::win32
