// The folder survey against the bare Windows calls it makes, and its memory against the size of the tree.
//
//   SurveyBenchmark.exe              builds the tree under C:\ZIZU\ (on a fresh machine or prefix), times
//                                    the survey and measures its memory; prints figures, never fails on one
//   SurveyBenchmark.exe --memory N   one memory measurement on the tree as it stands; run by the above in a
//                                    process of its own, so that earlier work does not hide its peak
//
// Timing: TForm1::RefreshFolderSummary on a window with the real file system and clock, against a loop that
// makes the same calls (FindFirstFileW/FindNextFileW/FindClose, CreateFileW without sharing, GetFileTime,
// FileTimeToSystemTime, SystemTimeToTzSpecificLocalTime, CloseHandle) with nothing around them. A third loop
// converts the times as the clock does (the dynamic zone of each date), which tells the zone's share apart
// from the survey's own.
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

#include "CallLog.h"
#include "FakeDatabase.h"
#include "FakeProfileFile.h"
#include "FakeSecretStore.h"
#include "FakeSystem.h"
#include "FakeToolkit.h"
#include "app/Unit1.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32FileSystem.h"
#include "transport/TransportFolders.h"

namespace kavel::bench {

namespace {

using win32::FileHandle;
using win32::FindHandle;
using win32::KernelHandle;

// Every top folder holds 9 folders that hold 10 folders each: 100 folders of 10 files, 1,000 files a top.
constexpr int kFilesPerFolder = 10;
constexpr int kChildren = 9;
constexpr int kGrandchildren = 10;
constexpr int kFilesPerTop = 1000;
constexpr int kFoldersPerTop = 100;

constexpr int kTimedFiles = 20000;
constexpr int kRounds = 5;
constexpr int kMemoryFiles[] = {25000, 50000, 100000};

// --- the tree
// --------------------------------------------------------------------------------------------------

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
    const std::wstring path = folder + Numbered(L"f", i) + L".dat";
    FileHandle file{
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (!file) return false;
    constexpr ULONGLONG k2015 = 130645440000000000ULL;  // 01.01.2015 00:00 UTC in 100 ns units
    constexpr ULONGLONG kStep = 3ULL * 3600 * 10000000ULL + 7ULL * 60 * 10000000ULL;
    const ULONGLONG stamp = k2015 + static_cast<ULONGLONG>(serial) * kStep;
    const FILETIME time{static_cast<DWORD>(stamp), static_cast<DWORD>(stamp >> 32)};
    if (!::SetFileTime(file.Get(), nullptr, nullptr, &time)) return false;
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

// --- the window with the real file system and clock
// -------------------------------------------------------------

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

// The conversion of the bare loop, for a system whose Windows lacks a call of the real clock (Wine 8 has no
// SystemTimeToTzSpecificLocalTimeEx): the survey is then timed with the bare loop's own zone call.
class CurrentZoneClock : public Clock {
 public:
  CalendarTime UtcToLocal(const CalendarTime& utc) override {
    const SYSTEMTIME universal{
        static_cast<WORD>(utc.year),   static_cast<WORD>(utc.month),      0,
        static_cast<WORD>(utc.day),    static_cast<WORD>(utc.hour),       static_cast<WORD>(utc.minute),
        static_cast<WORD>(utc.second), static_cast<WORD>(utc.millisecond)};
    SYSTEMTIME local{};
    if (!::SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) return utc;
    return CalendarTime{local.wYear,   local.wMonth,  local.wDay,         local.wHour,
                        local.wMinute, local.wSecond, local.wMilliseconds};
  }
};

struct SurveyPlatform {
  explicit SurveyPlatform(bool realClock) : clock(realClock ? static_cast<Clock&>(winClock) : standIn) {}
  test::CallLog log;
  QuietToolkit toolkit{log};
  test::FakeProfileFile profileFile{log};
  test::FakeSecretStore secrets;
  win32::Win32FileSystem fileSystem;
  win32::Win32Clock winClock;
  CurrentZoneClock standIn;
  Clock& clock;
  test::FakeServices services{log};
  test::FakeProcesses processes{log};
  test::FakeShell shell{log};
  test::FakeConnection connection{log};
  test::FakeQuery query{log, connection};
  Ports ports{toolkit,  profileFile, secrets, fileSystem, clock,
              services, processes,   shell,   connection, query};
};

struct SurveyWindow : SurveyPlatform {
  explicit SurveyWindow(bool realClock) : SurveyPlatform(realClock) {}
  TForm1 form{nullptr, ports};
};

// --- the bare loop
// ---------------------------------------------------------------------------------------------

enum class Zone { Current, Dynamic };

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

void DateFile(const std::wstring& path, Zone zone, BareTotals& totals) {
  FileHandle file{
      ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  long long minutes = 0;
  if (file) {
    FILETIME lastWrite{};
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    if (::GetFileTime(file.Get(), nullptr, nullptr, &lastWrite) && ::FileTimeToSystemTime(&lastWrite, &utc)) {
      bool converted = false;
      if (zone == Zone::Current) {
        converted = ::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
      } else {
        DYNAMIC_TIME_ZONE_INFORMATION dynamic{};
        converted = ::GetDynamicTimeZoneInformation(&dynamic) != TIME_ZONE_ID_INVALID &&
                    ::SystemTimeToTzSpecificLocalTimeEx(&dynamic, &utc, &local);
      }
      if (converted) minutes = MinutesOf(local);
    }
  }
  totals.earliest = std::min(totals.earliest, minutes);
  totals.latest = std::max(totals.latest, minutes);
}

void BareWalk(const std::wstring& path, Zone zone, BareTotals& totals) {
  WIN32_FIND_DATAW data{};
  FindHandle find{::FindFirstFileW((path + L"*.*").c_str(), &data)};
  if (!find) return;
  do {
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      ++totals.files;
      DateFile(path + data.cFileName, zone, totals);
    } else if (std::wcscmp(data.cFileName, L".") != 0 && std::wcscmp(data.cFileName, L"..") != 0) {
      ++totals.folders;
      if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        BareWalk(path + data.cFileName + L"\\", zone, totals);
      }
    }
  } while (::FindNextFileW(find.Get(), &data));
}

BareTotals BareSurvey(Zone zone) {
  BareTotals totals;
  if (::GetFileAttributesW(ImportDir.c_str()) == INVALID_FILE_ATTRIBUTES ||
      ::GetFileAttributesW(ExportDir.c_str()) == INVALID_FILE_ATTRIBUTES) {
    return totals;
  }
  BareWalk(ImportDir, zone, totals);
  BareWalk(ExportDir, zone, totals);
  return totals;
}

// --- measuring
// -------------------------------------------------------------------------------------------------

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

void TimeSurvey(bool realClock) {
  SurveyWindow window(realClock);
  std::vector<double> survey, bare, bareDynamic;
  BareTotals totals;
  // The first round of each warms the caches and is not counted; the order alternates between rounds.
  for (int round = 0; round <= kRounds; ++round) {
    const auto runSurvey = [&] {
      const double seconds = Seconds([&] { window.form.RefreshFolderSummary(); });
      if (round > 0) survey.push_back(seconds);
    };
    const auto runBare = [&] {
      const double seconds = Seconds([&] { totals = BareSurvey(Zone::Current); });
      if (round > 0) bare.push_back(seconds);
    };
    const auto runDynamic = [&] {
      if (!realClock) return;
      const double seconds = Seconds([&] { BareSurvey(Zone::Dynamic); });
      if (round > 0) bareDynamic.push_back(seconds);
    };
    if (round % 2 == 0) {
      runSurvey();
      runBare();
      runDynamic();
    } else {
      runDynamic();
      runBare();
      runSurvey();
    }
  }
  const double surveyMedian = Median(survey);
  const double bareMedian = Median(bare);
  const double ratio = surveyMedian / bareMedian;
  std::printf("survey: %d files in %d folders, %d rounds each, interleaved, medians\n", kTimedFiles,
              kTimedFiles / kFilesPerFolder, kRounds);
  std::printf("  same work: the survey counted %s; the bare loop counted %zu files in %zu folders\n",
              SummaryCounts(window, kTimedFiles) ? "them all" : "SOMETHING ELSE", totals.files,
              totals.folders);
  std::printf("  RefreshFolderSummary, real file system, %s  %8.1f ms  (%.1f us a file)\n",
              realClock ? "real clock          " : "stand-in clock (*)  ", surveyMedian * 1000,
              surveyMedian * 1e6 / kTimedFiles);
  std::printf("  bare calls, SystemTimeToTzSpecificLocalTime             %8.1f ms  (%.1f us a file)\n",
              bareMedian * 1000, bareMedian * 1e6 / kTimedFiles);
  if (realClock) {
    const double dynamicMedian = Median(bareDynamic);
    std::printf("  bare calls, the real clock's dynamic zone (comparison)  %8.1f ms  (%.1f us a file)\n",
                dynamicMedian * 1000, dynamicMedian * 1e6 / kTimedFiles);
    std::printf("  ratio survey / bare with the dynamic zone: %.2f\n", surveyMedian / dynamicMedian);
  } else {
    std::printf(
        "  (*) this Windows lacks SystemTimeToTzSpecificLocalTimeEx, which the real clock calls: the\n"
        "      survey converts with SystemTimeToTzSpecificLocalTime(nullptr), the bare loop's call\n");
  }
  std::printf("  ratio survey / bare: %.2f (target under 1.3: %s)\n", ratio, ratio < 1.3 ? "met" : "MISSED");
  std::fflush(stdout);
}

// --- memory
// ----------------------------------------------------------------------------------------------------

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

int MeasureMemory(int files, bool realClock) {
  SurveyWindow window(realClock);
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

// Runs this program again with the arguments and returns its exit status. Quietly: with no standard handles
// and no debugger on a crash, for a probe that may end the process.
DWORD RunSelf(const std::wstring& arguments, bool quiet) {
  wchar_t self[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 1;
  const std::wstring commandLine = L"\"" + std::wstring(self) + L"\" " + arguments;
  std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
  line.push_back(L'\0');
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  FileHandle nul;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (quiet) {
    nul.Reset(::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            &inheritable, OPEN_EXISTING, 0, nullptr));
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = nul.Get();
  }
  PROCESS_INFORMATION info{};
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, quiet ? TRUE : FALSE, 0, nullptr, nullptr,
                        &startup, &info)) {
    return 1;
  }
  KernelHandle process{info.hProcess};
  KernelHandle thread{info.hThread};
  ::WaitForSingleObject(process.Get(), INFINITE);
  DWORD status = 1;
  ::GetExitCodeProcess(process.Get(), &status);
  return status;
}

// Whether the real clock converts a time on this system; a missing Windows call ends the process that tries.
int ProbeClock() {
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  win32::Win32Clock clock;
  const CalendarTime local = clock.UtcToLocal(CalendarTime{2017, 3, 3, 8, 5, 59, 0});
  return local.year == 2017 ? 0 : 1;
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
  const bool realClock = RunSelf(L"--probe-clock", true) == 0;
  const std::wstring clockArgument = realClock ? L"" : L" --stand-in-clock";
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
  TimeSurvey(realClock);

  std::printf("survey memory: growth of a fresh process over one RefreshFolderSummary (%s)\n",
              realClock ? "real clock" : "stand-in clock");
  for (const int files : kMemoryFiles) {
    if (!growTo(files)) return 2;
    if (RunSelf(L"--memory " + std::to_wstring(files) + clockArgument, false) != 0) {
      std::fprintf(stderr, "SurveyBenchmark: the memory measurement at %d files did not run\n", files);
      return 2;
    }
  }
  return 0;
}

}  // namespace

}  // namespace kavel::bench

int wmain(int argc, wchar_t** argv) {
  const std::vector<std::wstring> arguments(argv + 1, argv + argc);
  if (arguments.size() == 1 && arguments[0] == L"--probe-clock") return kavel::bench::ProbeClock();
  if (!arguments.empty() && arguments[0] == L"--memory" && arguments.size() >= 2) {
    const bool realClock = !(arguments.size() == 3 && arguments[2] == L"--stand-in-clock");
    return kavel::bench::MeasureMemory(std::wcstol(arguments[1].c_str(), nullptr, 10), realClock);
  }
  return kavel::bench::Run();
}
