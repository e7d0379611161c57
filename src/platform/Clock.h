#pragma once
#include "platform/CalendarTime.h"

namespace kavel {

class Clock {
 public:
  virtual ~Clock() = default;
  // UTC to the local time of this machine's zone, by the zone's rules for that date.
  virtual CalendarTime UtcToLocal(const CalendarTime& utc) = 0;
};

}  // namespace kavel
