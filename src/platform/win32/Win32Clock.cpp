#include <windows.h>

#include "Win32Clock.h"

namespace kavel::win32 {

CalendarTime Win32Clock::UtcToLocal(const CalendarTime& utc) {
  const SYSTEMTIME universal{
      static_cast<WORD>(utc.year),   static_cast<WORD>(utc.month),      0,
      static_cast<WORD>(utc.day),    static_cast<WORD>(utc.hour),       static_cast<WORD>(utc.minute),
      static_cast<WORD>(utc.second), static_cast<WORD>(utc.millisecond)};
  // The zone's rules for the year of that time, so a file written before a change of the zone's law is shown
  // in the time that was on the clock then.
  DYNAMIC_TIME_ZONE_INFORMATION dynamicZone{};
  TIME_ZONE_INFORMATION zone{};
  SYSTEMTIME local{};
  const bool converted = (::GetDynamicTimeZoneInformation(&dynamicZone) != TIME_ZONE_ID_INVALID &&
                          ::GetTimeZoneInformationForYear(universal.wYear, &dynamicZone, &zone) &&
                          ::SystemTimeToTzSpecificLocalTime(&zone, &universal, &local)) ||
                         ::SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local);
  if (!converted) return utc;
  return CalendarTime{local.wYear,   local.wMonth,  local.wDay,         local.wHour,
                      local.wMinute, local.wSecond, local.wMilliseconds};
}

}  // namespace kavel::win32
