// Time texts of the folder survey: any text is read without fault; a calendar time written as text reads
// back as the value of that time; a text in the form reads as the time its fields say; and later times have
// greater values, so that the survey ranks files by their time.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>

#include "support/FuzzSupport.h"
#include "transport/TimeText.h"

namespace {

using kavel::CalendarTime;

// The years a file time can have: FILETIME runs from 1601 to 30828.
constexpr int kFirstYear = 1601;
constexpr int kLastYear = 30828;

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

CalendarTime AnyTime(FuzzedDataProvider& input) {
  CalendarTime time;
  time.year = input.ConsumeIntegralInRange(kFirstYear, kLastYear);
  time.month = input.ConsumeIntegralInRange(1, 12);
  time.day = input.ConsumeIntegralInRange(1, DaysInMonth(time.year, time.month));
  time.hour = input.ConsumeIntegralInRange(0, 23);
  time.minute = input.ConsumeIntegralInRange(0, 59);
  time.second = input.ConsumeIntegralInRange(0, 59);
  time.millisecond = input.ConsumeIntegralInRange(0, 999);
  return time;
}

std::wstring Shown(const CalendarTime& t) {
  return std::to_wstring(t.year) + L'-' + std::to_wstring(t.month) + L'-' + std::to_wstring(t.day) + L' ' +
         std::to_wstring(t.hour) + L':' + std::to_wstring(t.minute) + L':' + std::to_wstring(t.second) +
         L'.' + std::to_wstring(t.millisecond);
}

// The fields of a text in the form "DD.MM.YYYY HH:MM" (a year past 9999 in full, without a leading zero)
// with each field in its calendar range.
bool FieldsOf(const std::wstring& text, CalendarTime& time) {
  if (text.size() < 16 || text.size() > 17) return false;
  const std::size_t yearDigits = text.size() - 12;
  const std::size_t blank = 6 + yearDigits;
  const auto number = [&text](std::size_t from, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (text[i] < L'0' || text[i] > L'9') return false;
      value = value * 10 + (text[i] - L'0');
    }
    return true;
  };
  if (text[2] != L'.' || text[5] != L'.' || text[blank] != L' ' || text[blank + 3] != L':') return false;
  if (!number(0, 2, time.day) || !number(3, 2, time.month) || !number(6, yearDigits, time.year) ||
      !number(blank + 1, 2, time.hour) || !number(blank + 4, 2, time.minute))
    return false;
  return time.year >= kFirstYear && time.year <= kLastYear && text[6] != L'0' && time.month >= 1 &&
         time.month <= 12 && time.day >= 1 && time.day <= DaysInMonth(time.year, time.month) &&
         time.hour <= 23 && time.minute <= 59;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavel;
  using namespace kavel::fuzz;
  const std::wstring text = WideText(data, size);
  const TimeValue value = ReadTimeText(text);
  CalendarTime fields;
  if (FieldsOf(text, fields)) {
    Require(value == TimeValueOf(fields), "a text in the form reads as the time of its fields",
            {{"text", text}});
    Require(FormatTimeText(fields) == text, "the fields of a text in the form are written as that text",
            {{"text", text}, {"written", FormatTimeText(fields)}});
  }

  FuzzedDataProvider input(data, size);
  const CalendarTime a = AnyTime(input);
  const CalendarTime b = AnyTime(input);
  const std::wstring written = FormatTimeText(a);
  Require(ReadTimeText(written) == TimeValueOf(a), "a written time reads back as its value",
          {{"time", Shown(a)}, {"written", written}});
  const auto minuteOf = [](const CalendarTime& t) {
    return std::tie(t.year, t.month, t.day, t.hour, t.minute);
  };
  Require((minuteOf(a) < minuteOf(b)) == (TimeValueOf(a) < TimeValueOf(b)) &&
              (minuteOf(a) == minuteOf(b)) == (TimeValueOf(a) == TimeValueOf(b)),
          "times and their values are in the same order", {{"a", Shown(a)}, {"b", Shown(b)}});
  return 0;
}
