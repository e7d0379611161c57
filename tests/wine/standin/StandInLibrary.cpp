// A library planted where an attacker would put one: beside a program or in its working folder, under the
// name of a library of Windows. It has none of that library's functions; loading it is all it does, and it
// says so: each process that loads it appends one line, "<the program's path>|<this file's path>", in UTF-8
// to the file that KAVEL_STAND_IN_LOG names. The planting test copies it under every name it plants.
//
// Its entry is DllMain itself, without a C runtime (tests/CMakeLists.txt): the record is the first thing that
// runs, and nothing before it can hang in the loader or fail. Only kernel32 is called, as DllMain allows.
#include <windows.h>

namespace {

// Appends the text and returns the new end; the buffer holds MAX_PATH * 2 + 2 characters.
wchar_t* Append(wchar_t* end, const wchar_t* text) {
  while (*text != L'\0') *end++ = *text++;
  *end = L'\0';
  return end;
}

void RecordLoad(HMODULE self) {
  wchar_t log[MAX_PATH] = {};
  const DWORD length = ::GetEnvironmentVariableW(L"KAVEL_STAND_IN_LOG", log, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  wchar_t program[MAX_PATH] = {};
  wchar_t library[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, program, MAX_PATH);
  ::GetModuleFileNameW(self, library, MAX_PATH);
  wchar_t line[MAX_PATH * 2 + 2] = {};
  Append(Append(Append(Append(line, program), L"|"), library), L"\n");
  char utf8[sizeof(line) * 2] = {};
  const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, line, -1, utf8, sizeof(utf8), nullptr, nullptr);
  if (bytes <= 1) return;
  // Appended whole, so that the lines of processes that load it at once do not mix.
  HANDLE file = ::CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  ::WriteFile(file, utf8, static_cast<DWORD>(bytes - 1), &written, nullptr);
  ::CloseHandle(file);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) RecordLoad(self);
  return TRUE;
}
