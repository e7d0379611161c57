// The folder survey against the bare Windows calls it makes, and its memory against the size of the tree.
//
//   SurveyBenchmark.exe              builds the tree under C:\ZIZU\ (on a fresh machine or prefix), times
//                                    the survey and measures its memory; prints figures, never fails on one
//   SurveyBenchmark.exe --memory N   one memory measurement on the tree as it stands; run by the above in a
//                                    process of its own, so that earlier work does not hide its peak
//
// Timing: TForm1::RefreshFolderSummary on a window with the real file system and clock, against a loop that
// makes the same calls (FindFirstFileW/FindNextFileW/FindClose, CreateFileW without sharing, GetFileTime,
// FileTimeToSystemTime, SystemTimeToTzSpecificLocalTime, CloseHandle) with nothing around them; then the
// clock's conversion alone against the bare loop's, which tells the clock's share of the difference.
//
// Memory: the growth of the peak working set, and of the private bytes (PagefileUsage) looked at at the end
// of every folder, where the walk's lists are at their fullest.
#include <windows.h>
// The file-system port's method names are Windows macros.
#undef DeleteFile
#undef RemoveDirectory
#include <psapi.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "fakes/FakePlatform.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32FileSystem.h"
#include "support/SystemSupport.h"
#include "transport/TransportFolders.h"

namespace kavel::bench {

namespace {

using win32::FileHandle;
using win32::FindHandle;

// Every top folder holds 9 folders that hold 10 folders each: 100 folders of 10 files, 1,000 files a top.
constexpr int kFilesPerFolder = 10;
constexpr int kChildren = 9;
constexpr int kGrandchildren = 10;
constexpr int kFilesPerTop = 1000;
constexpr int kFoldersPerTop = 100;

constexpr int kTimedFiles = 20000;
constexpr int kRounds = 5;
constexpr int kMemoryFiles[] = {25000, 50000, 100000};

// --- the tree ---

std::wstring Numbered(const wchar_t* prefix, int number) {
  wchar_t text[32];
  std::swprintf(text, 32, L"%ls%03d", prefix, number);
  return text;
}

bool MakeFolder(const std::wstring& path) {
  return ::CreateDirectoryW(path.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

// Files dated a few hours apart from 2015 on, so that the earliest and the latest are different files.
bool MakeFiles(const std::wstring& folder, int& serial) {
  for (int i = 0; i < kFilesPerFolder; ++i, ++serial) {
    constexpr ULONGLONG k2015 = 130645440000000000ULL;  // 01.01.2015 00:00 UTC in 100 ns units
    constexpr ULONGLONG kStep = 3ULL * 3600 * 10000000ULL + 7ULL * 60 * 10000000ULL;
    const ULONGLONG stamp = k2015 + static_cast<ULONGLONG>(serial) * kStep;
    const FILETIME time{static_cast<DWORD>(stamp), static_cast<DWORD>(stamp >> 32)};
    if (!test::MakeFileWrittenAt(folder + Numbered(L"f", i) + L".dat", time)) return false;
  }
  return true;
}

// Adds the top folders [from, to) to the import folder.
bool GrowTree(int from, int to) {
  int serial = from * kFilesPerTop;
  for (int t = from; t < to; ++t) {
    const std::wstring top = ImportDir + Numbered(L"d", t) + L"\\";
    if (!MakeFolder(top) || !MakeFiles(top, serial)) return false;
    for (int c = 0; c < kChildren; ++c) {
      const std::wstring child = top + Numbered(L"s", c) + L"\\";
      if (!MakeFolder(child) || !MakeFiles(child, serial)) return false;
      for (int g = 0; g < kGrandchildren; ++g) {
        const std::wstring grandchild = child + Numbered(L"g", g) + L"\\";
        if (!MakeFolder(grandchild) || !MakeFiles(grandchild, serial)) return false;
      }
    }
  }
  return true;
}

bool FolderIsEmptyOrMissing(const std::wstring& path) {
  WIN32_FIND_DATAW data{};
  FindHandle find{::FindFirstFileW((path + L"*.*").c_str(), &data)};
  if (!find) return true;
  do {
    if (std::wcscmp(data.cFileName, L".") != 0 && std::wcscmp(data.cFileName, L"..") != 0) return false;
  } while (::FindNextFileW(find.Get(), &data));
  return true;
}

// --- the window with the real file system and clock ---

// Runs no messages; in a memory measurement it looks at the process's memory at the end of every folder
// instead, which is where the walk's lists are at their fullest.
class QuietToolkit : public test::FakeToolkit {
 public:
  using FakeToolkit::FakeToolkit;
  void ProcessMessages() override {
    if (onFolderDone) onFolderDone();
  }
  std::function<void()> onFolderDone;
};

// The real file system always; the real clock for the timing, and for a memory measurement a fake one, so
// that the figure is the survey's own lists and texts and nothing that the zone's rules bring along.
enum class ClockKind { Real, Fake };

struct SurveyPlatform {
  explicit SurveyPlatform(ClockKind kind)
      : clock(kind == ClockKind::Real ? static_cast<Clock&>(realClock) : fakes.clock) {}
  test::FakePlatform fakes;
  QuietToolkit toolkit{fakes.log};
  win32::Win32FileSystem fileSystem;
  win32::Win32Clock realClock;
  Clock& clock;
  Ports ports = fakes.ports.With(toolkit, fileSystem, clock);
};

struct SurveyWindow : SurveyPlatform {
  explicit SurveyWindow(ClockKind kind) : SurveyPlatform(kind) {}
  TForm1 form{nullptr, ports};
};

// --- the bare loop ---

struct BareTotals {
  std::size_t files = 0;
  std::size_t folders = 0;
  long long earliest = LLONG_MAX;
  long long latest = LLONG_MIN;
};

long long MinutesOf(const SYSTEMTIME& time) {
  FILETIME flat{};
  if (!::SystemTimeToFileTime(&time, &flat)) return 0;
  const ULONGLONG ticks = (static_cast<ULONGLONG>(flat.dwHighDateTime) << 32) | flat.dwLowDateTime;
  return static_cast<long long>(ticks / 600000000ULL);
}

void DateFile(const std::wstring& path, BareTotals& totals) {
  FileHandle file{
      ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  long long minutes = 0;
  if (file) {
    FILETIME lastWrite{};
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    if (::GetFileTime(file.Get(), nullptr, nullptr, &lastWrite) && ::FileTimeToSystemTime(&lastWrite, &utc)) {
      if (::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) minutes = MinutesOf(local);
    }
  }
  totals.earliest = std::min(totals.earliest, minutes);
  totals.latest = std::max(totals.latest, minutes);
}

void BareWalk(const std::wstring& path, BareTotals& totals) {
  WIN32_FIND_DATAW data{};
  FindHandle find{::FindFirstFileW((path + L"*.*").c_str(), &data)};
  if (!find) return;
  do {
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      ++totals.files;
      DateFile(path + data.cFileName, totals);
    } else if (std::wcscmp(data.cFileName, L".") != 0 && std::wcscmp(data.cFileName, L"..") != 0) {
      ++totals.folders;
      if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        BareWalk(path + data.cFileName + L"\\", totals);
      }
    }
  } while (::FindNextFileW(find.Get(), &data));
}

BareTotals BareSurvey() {
  BareTotals totals;
  if (::GetFileAttributesW(ImportDir.c_str()) == INVALID_FILE_ATTRIBUTES ||
      ::GetFileAttributesW(ExportDir.c_str()) == INVALID_FILE_ATTRIBUTES) {
    return totals;
  }
  BareWalk(ImportDir, totals);
  BareWalk(ExportDir, totals);
  return totals;
}

// --- measuring ---

double Seconds(const std::function<void()>& work) {
  LARGE_INTEGER frequency{};
  LARGE_INTEGER start{};
  LARGE_INTEGER end{};
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&start);
  work();
  ::QueryPerformanceCounter(&end);
  return static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::wstring ExpectedSummary(int files) {
  return L"Всего файлов " + std::to_wstring(files) + L" в " + std::to_wstring(files / kFilesPerFolder) +
         L" папках\n";
}

bool SummaryCounts(const SurveyWindow& window, int files) {
  const std::wstring caption = window.form.Label4.Caption;
  return caption.rfind(ExpectedSummary(files), 0) == 0 &&
         window.form.Label5.Caption == std::wstring(L"Папка пуста");
}

// Microseconds a call of the conversion, over dates spread across the years of the tree.
double MicrosecondsPerConversion(const std::function<void(const SYSTEMTIME&)>& convert) {
  constexpr int kCalls = 1000;
  std::vector<SYSTEMTIME> times(kCalls);
  for (int i = 0; i < kCalls; ++i) {
    times[i] = SYSTEMTIME{
        static_cast<WORD>(2015 + i % 12), static_cast<WORD>(1 + i % 12), 0, static_cast<WORD>(1 + i % 28),
        static_cast<WORD>(i % 24),        static_cast<WORD>(i % 60),     0, 0};
  }
  return Seconds([&] {
           for (const SYSTEMTIME& time : times) convert(time);
         }) *
         1e6 / kCalls;
}

void TimeSurvey() {
  SurveyWindow window(ClockKind::Real);
  SurveyWindow fakeClockWindow(ClockKind::Fake);
  std::vector<double> survey, bare, fakeClockSurvey;
  BareTotals totals;
  // The tree was just written, so its folders are in the caches; the order alternates between rounds.
  for (int round = 0; round < kRounds; ++round) {
    const auto runSurvey = [&] { survey.push_back(Seconds([&] { window.form.RefreshFolderSummary(); })); };
    const auto runBare = [&] { bare.push_back(Seconds([&] { totals = BareSurvey(); })); };
    const auto runFakeClock = [&] {
      fakeClockSurvey.push_back(Seconds([&] { fakeClockWindow.form.RefreshFolderSummary(); }));
    };
    if (round % 2 == 0) {
      runSurvey();
      runBare();
      runFakeClock();
    } else {
      runFakeClock();
      runBare();
      runSurvey();
    }
  }
  const double surveyMedian = Median(survey);
  const double bareMedian = Median(bare);
  const double ratio = surveyMedian / bareMedian;
  const auto line = [](const char* what, double seconds) {
    std::printf("  %-54s %8.1f ms  (%5.1f us a file)\n", what, seconds * 1000, seconds * 1e6 / kTimedFiles);
  };
  std::printf("survey: %d files in %d folders, %d rounds each, interleaved, medians\n", kTimedFiles,
              kTimedFiles / kFilesPerFolder, kRounds);
  std::printf("  same work: the survey counted %s; the bare loop counted %zu files in %zu folders\n",
              SummaryCounts(window, kTimedFiles) ? "them all" : "SOMETHING ELSE", totals.files,
              totals.folders);
  line("RefreshFolderSummary, real file system and clock", surveyMedian);
  line("bare calls, SystemTimeToTzSpecificLocalTime(nullptr)", bareMedian);
  std::printf("  ratio survey / bare: %.2f (target under 1.3: %s)\n", ratio, ratio < 1.3 ? "met" : "MISSED");

  // Where the difference goes: the same survey with a fake clock, and the clock's calls one by one.
  const double fakeClockMedian = Median(fakeClockSurvey);
  line("RefreshFolderSummary, real file system, fake clock", fakeClockMedian);
  std::printf(
      "  ratio survey with the fake clock / bare: %.2f; the real clock's share: %.0f ms (%.1f us a file)\n",
      fakeClockMedian / bareMedian, (surveyMedian - fakeClockMedian) * 1000,
      (surveyMedian - fakeClockMedian) * 1e6 / kTimedFiles);
  const double clockCall = MicrosecondsPerConversion([&](const SYSTEMTIME& time) {
    window.realClock.UtcToLocal(CalendarTime{time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute});
  });
  const double dynamicCall = MicrosecondsPerConversion([](const SYSTEMTIME&) {
    DYNAMIC_TIME_ZONE_INFORMATION zone{};
    ::GetDynamicTimeZoneInformation(&zone);
  });
  DYNAMIC_TIME_ZONE_INFORMATION dynamicZone{};
  ::GetDynamicTimeZoneInformation(&dynamicZone);
  const double yearCall = MicrosecondsPerConversion([&](const SYSTEMTIME& time) {
    TIME_ZONE_INFORMATION zone{};
    ::GetTimeZoneInformationForYear(time.wYear, &dynamicZone, &zone);
  });
  const double bareCall = MicrosecondsPerConversion([](const SYSTEMTIME& time) {
    SYSTEMTIME local{};
    ::SystemTimeToTzSpecificLocalTime(nullptr, &time, &local);
  });
  std::printf(
      "  one call alone: Win32Clock::UtcToLocal %.1f us = GetDynamicTimeZoneInformation %.1f us\n"
      "    + GetTimeZoneInformationForYear %.1f us + the conversion; SystemTimeToTzSpecificLocalTime(nullptr)"
      " %.1f us\n",
      clockCall, dynamicCall, yearCall, bareCall);
  std::fflush(stdout);
}

// --- memory ---

PROCESS_MEMORY_COUNTERS_EX Memory() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  ::GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof counters);
  return counters;
}

double Megabytes(long long bytes) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

int MeasureMemory(int files) {
  SurveyWindow window(ClockKind::Fake);
  const PROCESS_MEMORY_COUNTERS_EX before = Memory();
  SIZE_T privatePeak = before.PagefileUsage;
  window.toolkit.onFolderDone = [&] { privatePeak = std::max(privatePeak, Memory().PagefileUsage); };
  window.form.RefreshFolderSummary();
  window.toolkit.onFolderDone = nullptr;
  const PROCESS_MEMORY_COUNTERS_EX after = Memory();
  const long long workingSetGrowth =
      static_cast<long long>(after.PeakWorkingSetSize) - static_cast<long long>(before.WorkingSetSize);
  const long long privateGrowth =
      static_cast<long long>(privatePeak) - static_cast<long long>(before.PagefileUsage);
  const int paths = files + files / kFilesPerFolder;
  std::printf(
      "  %6d files in %5d folders: peak working set +%6.1f MB, peak private bytes +%6.1f MB "
      "(%.0f and %.0f bytes a path)%s\n",
      files, files / kFilesPerFolder, Megabytes(workingSetGrowth), Megabytes(privateGrowth),
      static_cast<double>(workingSetGrowth) / paths, static_cast<double>(privateGrowth) / paths,
      SummaryCounts(window, files) ? "" : " (COUNTED SOMETHING ELSE)");
  if (files == 100000) {
    const double peak = Megabytes(std::max(workingSetGrowth, privateGrowth));
    std::printf("  target under 64 MB at 100000 files: %s\n", peak < 64 ? "met" : "MISSED");
  }
  std::fflush(stdout);
  return 0;
}

// Each measurement runs in a fresh process of this program, so that no earlier peak hides its own.
bool MeasureMemoryApart(int files) {
  wchar_t self[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return false;
  const test::Started measurement =
      test::StartProcess(L"\"" + std::wstring(self) + L"\" --memory " + std::to_wstring(files));
  return measurement.process && test::ExitCodeOf(measurement, INFINITE) == DWORD{0};
}

int Run() {
  if (!FolderIsEmptyOrMissing(ImportDir) || !FolderIsEmptyOrMissing(ExportDir)) {
    std::fprintf(stderr,
                 "SurveyBenchmark: C:\\ZIZU\\Import\\ or C:\\ZIZU\\Export\\ is not empty; run it on a "
                 "fresh prefix\n");
    return 2;
  }
  if (!MakeFolder(L"C:\\ZIZU") || !MakeFolder(ImportDir) || !MakeFolder(ExportDir)) {
    std::fprintf(stderr, "SurveyBenchmark: cannot create the transport folders\n");
    return 2;
  }
  int tops = 0;
  const auto growTo = [&](int files) {
    bool grown = true;
    const double seconds = Seconds([&] { grown = GrowTree(tops, files / kFilesPerTop); });
    if (!grown) {
      std::fprintf(stderr, "SurveyBenchmark: cannot create the tree\n");
      return false;
    }
    std::printf("  (tree grown to %d files in %.1f s)\n", files, seconds);
    std::fflush(stdout);
    tops = files / kFilesPerTop;
    return true;
  };
  std::printf("survey: building the tree under C:\\ZIZU\\Import\\ (C:\\ZIZU\\Export\\ empty)\n");
  if (!growTo(kTimedFiles)) return 2;
  TimeSurvey();

  std::printf(
      "survey memory: growth of a fresh process over one RefreshFolderSummary (real file system, fake "
      "clock)\n");
  for (const int files : kMemoryFiles) {
    if (!growTo(files)) return 2;
    if (!MeasureMemoryApart(files)) {
      std::fprintf(stderr, "SurveyBenchmark: the memory measurement at %d files did not run\n", files);
      return 2;
    }
  }
  return 0;
}

}  // namespace

}  // namespace kavel::bench

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wcscmp(argv[1], L"--memory") == 0) {
    return kavel::bench::MeasureMemory(std::wcstol(argv[2], nullptr, 10));
  }
  return kavel::bench::Run();
}
