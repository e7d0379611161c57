// Start-up time of Kavel.exe against a reference program, started alternately from here.
//
//   StartupBenchmark.exe [--rounds N] [--await TEXT] [--target RATIO]
//                        <Kavel.exe> <caption> <reference.exe> <caption>
//
// The clock runs from just before CreateProcessW until the program's window is shown and painted: a visible
// top-level window of that process with the caption exists, its thread has answered a sent WM_NULL (so it is
// pumping messages), neither the window nor any of its child windows has a region left to paint, and, with
// --await, one of its child windows shows TEXT. The same test, polled every millisecond, applies to both
// programs. Each window is then closed with WM_CLOSE and its process waited for. The first start of each
// warms the file caches and is not counted; then N rounds (9 unless told) start both, the order swapping
// every round. Prints the medians, their ratio, the median of the rounds' own ratios (against the target when
// one is given; else as context only) and the size of the first program; never fails on a figure.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/Handles.h"
#include "support/SystemSupport.h"

namespace kavel::bench {

namespace {

using win32::FileHandle;

constexpr double kGiveUpSeconds = 60;

struct Options {
  int rounds = 9;
  std::wstring awaited;          // a text one of the window's children must show; none when empty
  std::optional<double> target;  // the largest ratio of the rounds that meets it; none for context only
};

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

struct TextSearch {
  const std::wstring* text;
  bool found;
};

BOOL CALLBACK FindText(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<TextSearch*>(context);
  wchar_t text[256] = {};
  ::GetWindowTextW(window, text, 256);
  if (*search.text != text) return TRUE;
  search.found = true;
  return FALSE;
}

bool Painted(HWND window, const std::wstring& awaited) {
  DWORD_PTR answer = 0;
  if (!::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer)) return false;
  if (::GetUpdateRect(window, nullptr, FALSE)) return false;
  bool unpainted = false;
  ::EnumChildWindows(window, &FindUnpainted, reinterpret_cast<LPARAM>(&unpainted));
  if (unpainted) return false;
  if (awaited.empty()) return true;
  TextSearch search{&awaited, false};
  ::EnumChildWindows(window, &FindText, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

const wchar_t* FileName(const std::wstring& path) {
  return path.c_str() + path.find_last_of(L'\\') + 1;
}

// Starts the program, waits until its window is painted, closes it. False when it never got that far.
bool StartOnce(Program& program, bool counted, const std::wstring& awaited) {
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
    if (window != nullptr && Painted(window, awaited)) {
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

int Run(const Options& options, Program& kavel, Program& minimal) {
  // One uncounted start of each, then alternating pairs whose order swaps every round.
  for (int round = 0; round <= options.rounds; ++round) {
    const bool counted = round > 0;
    Program& first = round % 2 == 0 ? kavel : minimal;
    Program& second = round % 2 == 0 ? minimal : kavel;
    if (!StartOnce(first, counted, options.awaited) || !StartOnce(second, counted, options.awaited)) return 2;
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
  const double pairRatio = Median(pairRatios);
  std::printf(
      "start-up against %ls: %d starts each, alternating, medians, until shown / shown and painted%s\n",
      FileName(minimal.path), options.rounds, options.awaited.empty() ? "" : " and the awaited text");
  for (const Program* program : {&kavel, &minimal}) {
    std::printf("  %-24ls %7.1f ms / %7.1f ms\n", FileName(program->path), Median(program->shown) * 1000,
                Median(program->painted) * 1000);
  }
  for (const Program* program : {&kavel, &minimal}) {
    std::printf("  each start of %ls until painted (ms):", FileName(program->path));
    for (const double seconds : program->painted) std::printf(" %.0f", seconds * 1000);
    std::printf("\n");
  }
  std::printf("  ratio of the medians %.2f; ratio Kavel / %ls, median of the rounds' ratios: %.2f", ratio,
              FileName(minimal.path), pairRatio);
  if (options.target) {
    std::printf(" (target at most %.2f: %s)\n", *options.target,
                pairRatio <= *options.target ? "met" : "MISSED");
  } else {
    std::printf(" (context, no target)\n");
  }
  std::printf("  size of Kavel.exe: %lld bytes (target under 2 MB, 2097152 bytes: %s)\n", size,
              size >= 0 && size < 2 * 1024 * 1024 ? "met" : "MISSED");
  return 0;
}

}  // namespace

}  // namespace kavel::bench

int wmain(int argc, wchar_t** argv) {
  kavel::bench::Options options;
  int next = 1;
  for (; next + 1 < argc && std::wcsncmp(argv[next], L"--", 2) == 0; next += 2) {
    const std::wstring name = argv[next];
    if (name == L"--rounds") {
      options.rounds = static_cast<int>(std::wcstol(argv[next + 1], nullptr, 10));
    } else if (name == L"--await") {
      options.awaited = argv[next + 1];
    } else if (name == L"--target") {
      options.target = std::wcstod(argv[next + 1], nullptr);
    } else {
      break;
    }
  }
  if (argc - next != 4 || options.rounds < 1 || (options.target && *options.target <= 0)) {
    std::fprintf(
        stderr,
        "usage: StartupBenchmark.exe [--rounds N] [--await TEXT] [--target RATIO] <Kavel.exe> <caption> "
        "<reference.exe> <caption>\n");
    return 2;
  }
  kavel::bench::Program kavel{argv[next], argv[next + 1], {}, {}};
  kavel::bench::Program reference{argv[next + 2], argv[next + 3], {}, {}};
  return kavel::bench::Run(options, kavel, reference);
}
