#include "platform/win32/WindowsApi.h"

#include "platform/win32/Win32Shell.h"

namespace kavel::win32 {

void Win32Shell::OpenFolder(const std::wstring& path) {
  // No verb: the folder's default action, which opens it in the file manager.
  ::ShellExecuteW(nullptr, nullptr, path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace kavel::win32
