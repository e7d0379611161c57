#include "Win32Clock.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace kavel::win32 {

namespace {

// More years than a survey's files span in practice; past it the cache starts over rather than grow.
constexpr std::size_t kCachedYears = 16;

bool SameDate(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDayOfWeek == b.wDayOfWeek && a.wDay == b.wDay &&
         a.wHour == b.wHour && a.wMinute == b.wMinute && a.wSecond == b.wSecond &&
         a.wMilliseconds == b.wMilliseconds;
}

// The same zone with the same settings: its name, whether daylight saving is followed, and this year's rules
// (which change when the system receives new rules for the zone).
bool SameZone(const DYNAMIC_TIME_ZONE_INFORMATION& a, const DYNAMIC_TIME_ZONE_INFORMATION& b) {
  return std::wcsncmp(a.TimeZoneKeyName, b.TimeZoneKeyName, std::size(a.TimeZoneKeyName)) == 0 &&
         a.DynamicDaylightTimeDisabled == b.DynamicDaylightTimeDisabled && a.Bias == b.Bias &&
         a.StandardBias == b.StandardBias && a.DaylightBias == b.DaylightBias &&
         SameDate(a.StandardDate, b.StandardDate) && SameDate(a.DaylightDate, b.DaylightDate);
}

}  // namespace

const Win32Clock::YearRules& Win32Clock::RulesFor(WORD year) {
  const auto cached =
      std::find_if(years_.begin(), years_.end(), [year](const YearRules& r) { return r.year == year; });
  if (cached != years_.end()) return *cached;
  if (years_.size() >= kCachedYears) years_.clear();
  YearRules& rules = years_.emplace_back(YearRules{year, false, {}});
  rules.known = ::GetTimeZoneInformationForYear(year, &zone_, &rules.rules) != FALSE;
  return rules;
}

CalendarTime Win32Clock::UtcToLocal(const CalendarTime& utc) {
  const SYSTEMTIME universal{
      static_cast<WORD>(utc.year),   static_cast<WORD>(utc.month),      0,
      static_cast<WORD>(utc.day),    static_cast<WORD>(utc.hour),       static_cast<WORD>(utc.minute),
      static_cast<WORD>(utc.second), static_cast<WORD>(utc.millisecond)};
  // The zone's rules for the year of that time, so a file written before a change of the zone's law is shown
  // in the time that was on the clock then.
  DYNAMIC_TIME_ZONE_INFORMATION zone{};
  const bool zoneKnown = ::GetDynamicTimeZoneInformation(&zone) != TIME_ZONE_ID_INVALID;
  if (zoneKnown && !SameZone(zone, zone_)) {
    zone_ = zone;
    years_.clear();
  }
  SYSTEMTIME local{};
  bool converted = false;
  if (zoneKnown) {
    const YearRules& year = RulesFor(universal.wYear);
    converted = year.known && ::SystemTimeToTzSpecificLocalTime(&year.rules, &universal, &local);
  }
  if (!converted) converted = ::SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local);
  if (!converted) return utc;
  return CalendarTime{local.wYear,   local.wMonth,  local.wDay,         local.wHour,
                      local.wMinute, local.wSecond, local.wMilliseconds};
}

}  // namespace kavel::win32
