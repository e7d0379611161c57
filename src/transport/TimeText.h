#pragma once
// Time texts of the folder survey. They are always written and read in the one form "DD.MM.YYYY HH:MM",
// whatever the regional settings of the machine, so that reading back what was written can never fail.
#include <cstdint>
#include <string>

#include "platform/CalendarTime.h"

namespace kavel {

// A point in time to the minute: whole minutes since 30.12.1899 00:00, the zero point that the text "0"
// stands for.
using TimeValue = std::int64_t;

// "DD.MM.YYYY HH:MM"; seconds and their fractions are dropped, never carried into the minute. A year past
// 9999 (a file time can reach 30828) is written in full, with as many digits as it has: "01.01.10000 00:00",
// so that what is shown is the file's real date and reads back as its real time.
std::wstring FormatTimeText(const CalendarTime& time);

TimeValue TimeValueOf(const CalendarTime& time);

// The value of a text in the form above. "0", and any text not in that form, is the zero point: the survey
// reads only texts it wrote itself, and "0" is the one it writes for a file whose time cannot be had.
TimeValue ReadTimeText(const std::wstring& text);

}  // namespace kavel
