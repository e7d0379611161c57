#pragma once
// Kavel.exe on the real database as the Windows tests drive it from another process: its controls found by
// class, messages that never wait on a hung window for ever, and the accessibility reader of the same build
// (tests/wine/programs/KavelAccessReader.cpp) run on one of its windows.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/KavelExeSupport.h"
#include "support/SystemSupport.h"

namespace kavel::test {

inline std::filesystem::path ReaderExe() {
  return TestProgram(L"KavelAccessReader.exe");
}

struct ChildSearch {
  const wchar_t* className;
  HWND found;
};

// A named callback: on 32-bit Windows it must be stdcall, which a lambda does not convert to.
inline BOOL CALLBACK FindChildOfClass(HWND child, LPARAM search) {
  auto* s = reinterpret_cast<ChildSearch*>(search);
  wchar_t className[64] = {};
  ::GetClassNameW(child, className, 64);
  if (::lstrcmpiW(className, s->className) != 0) return TRUE;
  s->found = child;
  return FALSE;
}

inline HWND ChildOfClass(HWND window, const wchar_t* className) {
  ChildSearch search{className, nullptr};
  ::EnumChildWindows(window, &FindChildOfClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Messages to the other process's window, never waiting on a hung one for ever.
inline LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  ::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 30000, &result);
  return static_cast<LRESULT>(result);
}

// Waits, a bounded number of times, until the condition holds.
template <class Condition>
bool Eventually(Condition&& condition) {
  for (int attempt = 0; attempt < 1500; ++attempt) {
    if (condition()) return true;
    ::Sleep(20);
  }
  return false;
}

inline std::vector<std::wstring> Lines(const std::string& utf8) {
  std::wstring text(utf8.size(), L'\0');
  text.resize(static_cast<size_t>(::MultiByteToWideChar(
      CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), static_cast<int>(text.size()))));
  std::vector<std::wstring> lines;
  size_t start = 0;
  for (size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The reader's print of the window, and its exit code.
struct Reading {
  DWORD exitCode = 1;
  std::vector<std::wstring> lines;
};

inline Reading Read(HWND window, const std::filesystem::path& folder) {
  const std::filesystem::path out = folder / L"reader.txt";
  const std::wstring line = L"\"" + ReaderExe().wstring() + L"\" " +
                            std::to_wstring(static_cast<long long>(reinterpret_cast<INT_PTR>(window)));
  Reading reading;
  reading.exitCode = RunWithOutputIn(line, out.wstring(), 120000).value_or(1);
  reading.lines = Lines(ReadBytes(out));
  return reading;
}

}  // namespace kavel::test
