#include "platform/win32/SystemLibrary.h"

#include <string>

namespace kavel::win32 {

LoaderFunctions LoaderFunctions::OfSystem() {
  return {&::LoadLibraryExW};
}

LibraryHandle LoadSystemLibrary(const wchar_t* name) {
  return LoadSystemLibrary(name, LoaderFunctions::OfSystem());
}

LibraryHandle LoadSystemLibrary(const wchar_t* name, const LoaderFunctions& loader) {
  LibraryHandle library{loader.loadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)};
  // Windows 7 knows that search only with its update KB2533623 and refuses it as a parameter otherwise: the
  // full path in the system folder says the same.
  if (!library && ::GetLastError() == ERROR_INVALID_PARAMETER) return LoadFromSystemFolder(name, loader);
  return library;
}

LibraryHandle LoadFromSystemFolder(const wchar_t* name) {
  return LoadFromSystemFolder(name, LoaderFunctions::OfSystem());
}

LibraryHandle LoadFromSystemFolder(const wchar_t* name, const LoaderFunctions& loader) {
  wchar_t folder[MAX_PATH] = {};
  const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  const std::wstring path = std::wstring(folder, length) + L"\\" + name;
  return LibraryHandle{loader.loadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)};
}

}  // namespace kavel::win32
