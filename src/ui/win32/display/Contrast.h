#pragma once
// Whether the window draws in the system's colours alone: when the system asks for high contrast
// (SPI_GETHIGHCONTRAST, HCF_HIGHCONTRASTON). The window model keeps its own colours; only the drawing puts
// the system's in their place. A test hands over an answer of its own.
#include <windows.h>

#include <functional>
#include <utility>

namespace kavel::win32 {

class ContrastSetting {
 public:
  // The system's answer, asked anew each time.
  static ContrastSetting OfSystem();
  explicit ContrastSetting(std::function<bool()> ask) : ask_(std::move(ask)) {}

  bool High() const { return ask_ && ask_(); }

 private:
  std::function<bool()> ask_;
};

}  // namespace kavel::win32
