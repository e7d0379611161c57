#pragma once
// A DPI awareness mode by its name in the tests' messages and names.
#include <ostream>

#include "ui/win32/display/Dpi.h"

namespace kavel::win32 {

inline void PrintTo(DpiAwareness awareness, std::ostream* out) {
  switch (awareness) {
    case DpiAwareness::System:
      *out << "System";
      return;
    case DpiAwareness::Monitor:
      *out << "Monitor";
      return;
    case DpiAwareness::PerMonitorV1:
      *out << "PerMonitorV1";
      return;
    case DpiAwareness::PerMonitorV2:
      *out << "PerMonitorV2";
      return;
  }
}

}  // namespace kavel::win32
