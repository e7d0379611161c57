#include <windows.h>

#include <vector>

#include "platform/win32/Handles.h"
#include "platform/win32/Win32Processes.h"

namespace kavel::win32 {

bool Win32Processes::RunHidden(const std::wstring& commandLine, unsigned timeoutMilliseconds) {
  // CreateProcessW may write into the command line, so it gets a copy of its own.
  std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
  line.push_back(L'\0');
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
    return false;
  }
  KernelHandle process{started.hProcess};
  KernelHandle thread{started.hThread};
  // A command still running at the end of the wait is left to run; only our handles go.
  ::WaitForSingleObject(process.Get(), timeoutMilliseconds);
  process.Reset();
  thread.Reset();
  return true;
}

std::wstring Win32Processes::SystemFolder() {
  std::wstring folder(MAX_PATH, L'\0');
  UINT length = ::GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
  if (length >= folder.size()) {
    folder.resize(length);
    length = ::GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
  }
  folder.resize(length < folder.size() ? length : 0);
  return folder;
}

}  // namespace kavel::win32
