#pragma once
// The local time zone of this machine.
#include "platform/Clock.h"

namespace kavel::win32 {

class Win32Clock : public Clock {
 public:
  CalendarTime UtcToLocal(const CalendarTime& utc) override;
};

}  // namespace kavel::win32
