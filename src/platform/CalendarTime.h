#pragma once
// Calendar fields of a point in time, as the system time structures of Windows carry them.
namespace kavel {

struct CalendarTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  bool operator==(const CalendarTime&) const = default;
};

}  // namespace kavel
