#pragma once
// Fakes of the small ports: clock, services, processes and shell.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fakes/CallLog.h"
#include "platform/Clock.h"
#include "platform/Processes.h"
#include "platform/Services.h"
#include "platform/Shell.h"

namespace kavel::test {

// A zone at a fixed offset east of UTC, with no daylight saving.
class FakeClock : public Clock {
 public:
  CalendarTime UtcToLocal(const CalendarTime& utc) override {
    // Days from the civil date and back (proleptic Gregorian), so that shifts cross days, months and years.
    auto daysFromCivil = [](int y, int m, int d) {
      y -= m <= 2;
      const int era = (y >= 0 ? y : y - 399) / 400;
      const int yoe = y - era * 400;
      const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
      return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
    };
    long long minutes = static_cast<long long>(daysFromCivil(utc.year, utc.month, utc.day)) * 1440 +
                        utc.hour * 60 + utc.minute + offsetHours * 60 + offsetMinutes;
    long long days = minutes >= 0 ? minutes / 1440 : (minutes - 1439) / 1440;
    const int minuteOfDay = static_cast<int>(minutes - days * 1440);
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    CalendarTime local = utc;
    local.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    local.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    local.year = static_cast<int>(yoe + era * 400 + (local.month <= 2));
    local.hour = minuteOfDay / 60;
    local.minute = minuteOfDay % 60;
    return local;
  }
  int offsetHours = 3;
  int offsetMinutes = 0;  // added to the hours: half-hour zones
};

class FakeServices : public Services {
 public:
  explicit FakeServices(CallLog& log) : log_(log) {}
  std::optional<std::uint32_t> CurrentState(const std::wstring& name) override {
    log_.Add(L"probe " + name);
    const auto found = states.find(name);
    if (found == states.end()) return std::nullopt;
    return found->second;
  }
  std::map<std::wstring, std::optional<std::uint32_t>> states;

 private:
  CallLog& log_;
};

class FakeProcesses : public Processes {
 public:
  explicit FakeProcesses(CallLog& log) : log_(log) {}
  bool RunHidden(const std::wstring& commandLine, unsigned timeoutMilliseconds) override {
    log_.Add(L"run " + commandLine + L" (" + std::to_wstring(timeoutMilliseconds) + L" ms)");
    if (!canStart) return false;
    if (onRun) onRun(commandLine);
    return true;
  }
  std::wstring SystemFolder() override { return L"C:\\windows\\system32"; }

  bool canStart = true;
  std::function<void(const std::wstring&)> onRun;

 private:
  CallLog& log_;
};

class FakeShell : public Shell {
 public:
  explicit FakeShell(CallLog& log) : log_(log) {}
  void OpenFolder(const std::wstring& path) override {
    log_.Add(L"open " + path);
    opened.push_back(path);
  }
  std::vector<std::wstring> opened;

 private:
  CallLog& log_;
};

}  // namespace kavel::test
