#pragma once
// How the Windows tests and the benchmarks arrange the system around what they measure and read what it did:
// files with a given last write, programs started and waited for, and the libraries loaded into a process.
// Free of the test framework, for the benchmarks.
#include <windows.h>

#include <tlhelp32.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/Handles.h"

namespace kavel::test {

// A file that holds the content and was last written at the given time; false when it cannot be made.
inline bool MakeFileWrittenAt(const std::wstring& path, const FILETIME& lastWrite,
                              std::string_view content = {}) {
  const win32::FileHandle file{
      ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (!file) return false;
  DWORD written = 0;
  if (!content.empty() &&
      !::WriteFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr)) {
    return false;
  }
  return ::SetFileTime(file.Get(), nullptr, nullptr, &lastWrite) != FALSE;
}

// The system's words for an error code, as an error box shows them: without the line break they end with.
inline std::wstring SystemWords(DWORD code) {
  wchar_t words[512] = {};
  DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                  0, words, 512, nullptr);
  while (length > 0 &&
         (words[length - 1] == L'\r' || words[length - 1] == L'\n' || words[length - 1] == L' '))
    --length;
  return std::wstring(words, length);
}

// A program that runs; both handles are empty when it could not be started.
struct Started {
  win32::KernelHandle process;
  win32::KernelHandle thread;
  DWORD id = 0;
};

// Starts the command line as a user would, in the working folder when one is given.
inline Started StartProcess(const std::wstring& commandLine, const wchar_t* workingFolder = nullptr) {
  std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
  line.push_back(L'\0');
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, workingFolder, &startup,
                        &info)) {
    return {};
  }
  return {win32::KernelHandle{info.hProcess}, win32::KernelHandle{info.hThread}, info.dwProcessId};
}

// Runs the command line with its standard output and error in the file (made anew) and waits at most so long
// for its end: its exit code, or nothing when it could not start or has not ended.
inline std::optional<DWORD> RunWithOutputIn(const std::wstring& commandLine, const std::wstring& outputFile,
                                            DWORD waitMilliseconds) {
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  win32::FileHandle output{::CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (!output) return std::nullopt;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = output.Get();
  startup.hStdError = output.Get();
  std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
  line.push_back(L'\0');
  PROCESS_INFORMATION info{};
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info))
    return std::nullopt;
  const win32::KernelHandle process{info.hProcess}, thread{info.hThread};
  if (::WaitForSingleObject(process.Get(), waitMilliseconds) != WAIT_OBJECT_0) return std::nullopt;
  DWORD exitCode = 0;
  if (!::GetExitCodeProcess(process.Get(), &exitCode)) return std::nullopt;
  return exitCode;
}

// The program's exit code once it has ended or the wait is over; nothing when it cannot be read.
inline std::optional<DWORD> ExitCodeOf(const Started& started, DWORD waitMilliseconds) {
  ::WaitForSingleObject(started.process.Get(), waitMilliseconds);
  DWORD exitCode = 0;
  if (!::GetExitCodeProcess(started.process.Get(), &exitCode)) return std::nullopt;
  return exitCode;
}

// The system folder, as Windows names it.
inline std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH] = {};
  const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
  return std::wstring(folder, length < MAX_PATH ? length : 0);
}

// A library loaded into a process: its handle there and its file.
struct LoadedLibrary {
  HMODULE module = nullptr;
  std::filesystem::path file;
};

// Every library of that file name loaded into the process (0: this one), as the system's list of its modules
// has it.
inline std::vector<LoadedLibrary> LoadedNamed(DWORD process, const wchar_t* name) {
  std::vector<LoadedLibrary> found;
  const win32::FileHandle snapshot{::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process)};
  MODULEENTRY32W module{};
  module.dwSize = sizeof(module);
  for (BOOL more = ::Module32FirstW(snapshot.Get(), &module); more;
       more = ::Module32NextW(snapshot.Get(), &module))
    if (::lstrcmpiW(module.szModule, name) == 0) found.push_back({module.hModule, module.szExePath});
  return found;
}

// What keeps the file from being the common controls of version 6 from the side-by-side store, which a
// manifest that names them gets, not the system folder's version 5; empty when nothing does.
inline std::wstring NotCommonControls6FromTheStore(const std::filesystem::path& file) {
  wchar_t windows[MAX_PATH] = {};
  ::GetWindowsDirectoryW(windows, MAX_PATH);
  const std::filesystem::path folder = file.parent_path();
  if (::lstrcmpiW(folder.parent_path().c_str(), (std::filesystem::path(windows) / L"winsxs").c_str()) != 0)
    return L"not in the side-by-side store";
  if (folder.filename().wstring().find(L"common-controls_6595b64144ccf1df_6.0.") == std::wstring::npos)
    return L"not version 6 of the common controls";
  return {};
}

}  // namespace kavel::test
