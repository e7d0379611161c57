#pragma once
// A density road by its name in the tests' messages and names.
#include <ostream>

#include "ui/win32/display/Dpi.h"

namespace kavel::win32 {

inline void PrintTo(DpiRoad road, std::ostream* out) {
  switch (road) {
    case DpiRoad::System:
      *out << "System";
      return;
    case DpiRoad::Monitor:
      *out << "Monitor";
      return;
    case DpiRoad::PerMonitorV1:
      *out << "PerMonitorV1";
      return;
    case DpiRoad::PerMonitorV2:
      *out << "PerMonitorV2";
      return;
  }
}

}  // namespace kavel::win32
