#pragma once
// The local time zone of this machine.
#include <windows.h>

#include <vector>

#include "platform/Clock.h"

namespace kavel::win32 {

class Win32Clock : public Clock {
 public:
  // In this machine's zone, as its settings stand at the call.
  CalendarTime UtcToLocal(const CalendarTime& utc) override;
  // In the zone given, as GetDynamicTimeZoneInformation describes one: its rules for the year of the time,
  // or its standard bias alone when automatic daylight saving time is switched off in it.
  CalendarTime UtcToLocalIn(const DYNAMIC_TIME_ZONE_INFORMATION& zone, const CalendarTime& utc);

 private:
  // The zone's rules for one year. Reading them costs far more than a conversion, and a survey converts the
  // times of thousands of files from a handful of years: each year's rules are read once.
  struct YearRules {
    WORD year;
    bool known;  // false: the system had no rules for that year
    TIME_ZONE_INFORMATION rules;
  };

  const YearRules& RulesFor(WORD year);

  // The zone the cached rules belong to; another zone, or a change of its daylight setting, while the tool
  // runs starts the cache afresh.
  DYNAMIC_TIME_ZONE_INFORMATION zone_{};
  std::vector<YearRules> years_;
};

}  // namespace kavel::win32
