#include "platform/win32/Win32Clock.h"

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

SYSTEMTIME SystemTimeOf(const CalendarTime& time) {
  return SYSTEMTIME{
      static_cast<WORD>(time.year),   static_cast<WORD>(time.month),      0,
      static_cast<WORD>(time.day),    static_cast<WORD>(time.hour),       static_cast<WORD>(time.minute),
      static_cast<WORD>(time.second), static_cast<WORD>(time.millisecond)};
}

CalendarTime CalendarTimeOf(const SYSTEMTIME& time) {
  return CalendarTime{time.wYear,   time.wMonth,  time.wDay,         time.wHour,
                      time.wMinute, time.wSecond, time.wMilliseconds};
}

}  // namespace

const Win32Clock::YearRules& Win32Clock::RulesFor(WORD year) {
  const auto cached =
      std::find_if(years_.begin(), years_.end(), [year](const YearRules& r) { return r.year == year; });
  if (cached != years_.end()) return *cached;
  if (years_.size() >= kCachedYears) years_.clear();
  YearRules& rules = years_.emplace_back(YearRules{year, false, {}});
  if (zone_.DynamicDaylightTimeDisabled) {
    // "Adjust for daylight saving time automatically" is switched off: the standard bias all year round,
    // whatever the zone's rules say. A transition month of zero tells the conversion there is no daylight
    // period.
    rules.rules.Bias = zone_.Bias;
    rules.rules.StandardBias = zone_.StandardBias;
    rules.rules.DaylightBias = zone_.DaylightBias;
    rules.known = true;
    return rules;
  }
  rules.known = ::GetTimeZoneInformationForYear(year, &zone_, &rules.rules) != FALSE;
  return rules;
}

CalendarTime Win32Clock::UtcToLocal(const CalendarTime& utc) {
  DYNAMIC_TIME_ZONE_INFORMATION zone{};
  if (::GetDynamicTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) {
    const SYSTEMTIME universal = SystemTimeOf(utc);
    SYSTEMTIME local{};
    return ::SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local) ? CalendarTimeOf(local) : utc;
  }
  return UtcToLocalIn(zone, utc);
}

CalendarTime Win32Clock::UtcToLocalIn(const DYNAMIC_TIME_ZONE_INFORMATION& zone, const CalendarTime& utc) {
  if (!SameZone(zone, zone_)) {
    zone_ = zone;
    years_.clear();
  }
  const SYSTEMTIME universal = SystemTimeOf(utc);
  // The zone's rules for the year of that time, so a file written before a change of the zone's law is shown
  // in the time that was on the clock then.
  const YearRules& year = RulesFor(universal.wYear);
  SYSTEMTIME local{};
  if (year.known && ::SystemTimeToTzSpecificLocalTime(&year.rules, &universal, &local)) {
    return CalendarTimeOf(local);
  }
  if (::SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) return CalendarTimeOf(local);
  return utc;
}

}  // namespace kavel::win32
