// Start-up time of Kavel.exe against a program that shows one bare window, started alternately from here.
//
//   StartupBenchmark.exe <Kavel.exe> <caption> <KavelMinimalWindow.exe> <caption>
//
// The clock runs from just before CreateProcessW until the program's window is shown and painted: a visible
// top-level window of that process with the caption exists, its thread has answered a sent WM_NULL (so it is
// pumping messages), and neither the window nor any of its child windows has a region left to paint. The same
// test, polled every millisecond, applies to both programs. Each window is then closed with WM_CLOSE and its
// process waited for. The first start of each warms the file caches and is not counted. Prints the medians,
// their ratio, the median of the rounds' own ratios and the size of the first program; never fails on a
// figure.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "../tests/wine/SystemSupport.h"
#include "platform/win32/Handles.h"

namespace kavel::bench {

namespace {

using win32::FileHandle;

constexpr int kRounds = 9;
constexpr double kGiveUpSeconds = 60;

struct Program {
  std::wstring path;
  std::wstring caption;
  std::vector<double> shown;    // seconds until the window was visible
  std::vector<double> painted;  // seconds until it was also painted
};

double Now() {
  LARGE_INTEGER frequency{};
  LARGE_INTEGER counter{};
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Search {
  DWORD processId;
  const std::wstring* caption;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<Search*>(context);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != search.processId || !::IsWindowVisible(window)) return TRUE;
  wchar_t text[256] = {};
  ::GetWindowTextW(window, text, 256);
  if (*search.caption != text) return TRUE;
  search.found = window;
  return FALSE;
}

HWND ShownWindow(DWORD processId, const std::wstring& caption) {
  Search search{processId, &caption, nullptr};
  ::EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

BOOL CALLBACK FindUnpainted(HWND window, LPARAM context) {
  if (::IsWindowVisible(window) && ::GetUpdateRect(window, nullptr, FALSE)) {
    *reinterpret_cast<bool*>(context) = true;
    return FALSE;
  }
  return TRUE;
}

bool Painted(HWND window) {
  DWORD_PTR answer = 0;
  if (!::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer)) return false;
  if (::GetUpdateRect(window, nullptr, FALSE)) return false;
  bool unpainted = false;
  ::EnumChildWindows(window, &FindUnpainted, reinterpret_cast<LPARAM>(&unpainted));
  return !unpainted;
}

// Starts the program, waits until its window is painted, closes it. False when it never got that far.
bool StartOnce(Program& program, bool counted) {
  // Started in its own folder, where Kavel keeps its settings file.
  const std::wstring folder = program.path.substr(0, program.path.find_last_of(L'\\'));
  const double start = Now();
  const test::Started started = test::StartProcess(L"\"" + program.path + L"\"", folder.c_str());
  if (!started.process) {
    std::fprintf(stderr, "StartupBenchmark: cannot start %ls (error %lu)\n", program.path.c_str(),
                 ::GetLastError());
    return false;
  }

  HWND window = nullptr;
  double shown = 0;
  double painted = 0;
  while (Now() - start < kGiveUpSeconds) {
    if (window == nullptr) {
      window = ShownWindow(started.id, program.caption);
      if (window != nullptr) shown = Now() - start;
    }
    if (window != nullptr && Painted(window)) {
      painted = Now() - start;
      break;
    }
    if (::WaitForSingleObject(started.process.Get(), 1) == WAIT_OBJECT_0) break;
  }
  const bool reached = painted > 0;
  if (!reached) {
    std::fprintf(stderr, "StartupBenchmark: %ls showed no painted window \"%ls\"\n", program.path.c_str(),
                 program.caption.c_str());
  } else if (counted) {
    program.shown.push_back(shown);
    program.painted.push_back(painted);
  }

  if (window != nullptr) ::PostMessageW(window, WM_CLOSE, 0, 0);
  if (::WaitForSingleObject(started.process.Get(), 20000) != WAIT_OBJECT_0) {
    std::fprintf(stderr, "StartupBenchmark: %ls did not end after WM_CLOSE; ended it\n",
                 program.path.c_str());
    ::TerminateProcess(started.process.Get(), 1);
    ::WaitForSingleObject(started.process.Get(), 5000);
    return false;
  }
  return reached;
}

long long FileSize(const std::wstring& path) {
  FileHandle file{::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)};
  LARGE_INTEGER size{};
  if (!file || !::GetFileSizeEx(file.Get(), &size)) return -1;
  return size.QuadPart;
}

int Run(Program& kavel, Program& minimal) {
  // One uncounted start of each, then alternating pairs whose order swaps every round.
  for (int round = 0; round <= kRounds; ++round) {
    const bool counted = round > 0;
    Program& first = round % 2 == 0 ? kavel : minimal;
    Program& second = round % 2 == 0 ? minimal : kavel;
    if (!StartOnce(first, counted) || !StartOnce(second, counted)) return 2;
  }
  const double kavelMedian = Median(kavel.painted);
  const double minimalMedian = Median(minimal.painted);
  const double ratio = kavelMedian / minimalMedian;
  // The two starts of a round run back to back, under the same load of the machine: their ratio is steadier
  // than the ratio of the medians when the load changes during the run.
  std::vector<double> pairRatios;
  for (std::size_t i = 0; i < kavel.painted.size(); ++i)
    pairRatios.push_back(kavel.painted[i] / minimal.painted[i]);
  const long long size = FileSize(kavel.path);
  std::printf("start-up: %d starts each, alternating, medians, until shown / shown and painted\n", kRounds);
  std::printf("  Kavel.exe               %7.1f ms / %7.1f ms\n", Median(kavel.shown) * 1000,
              kavelMedian * 1000);
  std::printf("  KavelMinimalWindow.exe  %7.1f ms / %7.1f ms\n", Median(minimal.shown) * 1000,
              minimalMedian * 1000);
  for (const Program* program : {&kavel, &minimal}) {
    std::printf("  each start of %ls until painted (ms):",
                program == &kavel ? L"Kavel.exe" : L"the minimal window");
    for (const double seconds : program->painted) std::printf(" %.0f", seconds * 1000);
    std::printf("\n");
  }
  std::printf(
      "  ratio Kavel / minimal window: %.2f (target under 1.5: %s); median of the rounds' ratios %.2f\n",
      ratio, ratio < 1.5 ? "met" : "MISSED", Median(pairRatios));
  std::printf("  size of Kavel.exe: %lld bytes (target under 2 MB, 2097152 bytes: %s)\n", size,
              size >= 0 && size < 2 * 1024 * 1024 ? "met" : "MISSED");
  return 0;
}

}  // namespace

}  // namespace kavel::bench

int wmain(int argc, wchar_t** argv) {
  if (argc != 5) {
    std::fprintf(stderr,
                 "usage: StartupBenchmark.exe <Kavel.exe> <caption> <KavelMinimalWindow.exe> <caption>\n");
    return 2;
  }
  kavel::bench::Program kavel{argv[1], argv[2], {}, {}};
  kavel::bench::Program minimal{argv[3], argv[4], {}, {}};
  return kavel::bench::Run(kavel, minimal);
}
