#include "transport/TimeText.h"

namespace kavel {

namespace {

// Days since 1 March of year 0 on the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  // January and February count as the end of the year before, which puts the leap day last in its
  // year.
  year -= month <= 2 ? 1 : 0;
  // Rounds down for negative years too: -1 gives era -1 and yearOfEra 399.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  // Months run from March as 0, so 1 March gives 0 and 1 April (153 + 2) / 5 = 31.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

const std::int64_t kZeroDay = DaysFromCivil(1899, 12, 30);

void AppendPadded(std::wstring& text, int number, std::size_t digits) {
  std::wstring part = std::to_wstring(number);
  // Pads but never cuts: 7 becomes "07", while the year 12345 keeps its five digits.
  if (part.size() < digits) part.insert(0, digits - part.size(), L'0');
  text += part;
}

// Does not check the length: the caller makes sure that the range lies within the text.
bool ReadDigits(const std::wstring& text, std::size_t from, std::size_t count, int& number) {
  number = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < L'0' || text[i] > L'9') return false;
    number = number * 10 + (text[i] - L'0');
  }
  return true;
}

}  // namespace

std::wstring FormatTimeText(const CalendarTime& time) {
  std::wstring text;
  AppendPadded(text, time.day, 2);
  text += L'.';
  AppendPadded(text, time.month, 2);
  text += L'.';
  AppendPadded(text, time.year, 4);
  text += L' ';
  AppendPadded(text, time.hour, 2);
  text += L':';
  AppendPadded(text, time.minute, 2);
  return text;
}

TimeValue TimeValueOf(const CalendarTime& time) {
  // For example, 31.12.1899 01:30 is 1 * 1440 + 60 + 30 = 1530.
  return (DaysFromCivil(time.year, time.month, time.day) - kZeroDay) * 1440 + time.hour * 60 + time.minute;
}

TimeValue ReadTimeText(const std::wstring& text) {
  // The year's digits: four, or more for a year past 9999, written in full and so without a leading zero.
  if (text.size() < 16 || text.size() > 21) return 0;
  // Twelve characters are not the year's, so 16 to 21 characters leave four to nine digits, which
  // an int can hold.
  const std::size_t yearDigits = text.size() - 12;
  if (yearDigits > 4 && text[6] == L'0') return 0;
  const std::size_t blank = 6 + yearDigits;
  if (text[2] != L'.' || text[5] != L'.' || text[blank] != L' ' || text[blank + 3] != L':') return 0;
  CalendarTime time;
  if (!ReadDigits(text, 0, 2, time.day) || !ReadDigits(text, 3, 2, time.month) ||
      !ReadDigits(text, 6, yearDigits, time.year) || !ReadDigits(text, blank + 1, 2, time.hour) ||
      !ReadDigits(text, blank + 4, 2, time.minute)) {
    return 0;
  }
  return TimeValueOf(time);
}

}  // namespace kavel
