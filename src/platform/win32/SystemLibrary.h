#pragma once
// A library of Windows loaded from the system folder only, never from the program's folder or the current
// one, where a planted file of that name would otherwise be loaded in its place.
#include <windows.h>

#include <functional>

#include "platform/UniqueHandle.h"

namespace kavel::win32 {

namespace detail {
inline void FreeSystemLibrary(HMODULE module) {
  ::FreeLibrary(module);
}
}  // namespace detail

// From LoadLibraryExW: null when not loaded, freed with FreeLibrary.
using LibraryHandle = UniqueHandle<HMODULE, &detail::FreeSystemLibrary, &NullOf<HMODULE>>;

// The loader's function that the loads below call: the system's, or a test's in its place, which answers as
// the loader of another Windows does (Windows 7 without KB2533623 refuses LOAD_LIBRARY_SEARCH_SYSTEM32).
struct LoaderFunctions {
  std::function<HMODULE(LPCWSTR, HANDLE, DWORD)> loadLibraryExW;

  static LoaderFunctions OfSystem();
};

// The library of that file name from the system folder; empty when this Windows lacks it.
LibraryHandle LoadSystemLibrary(const wchar_t* name);
LibraryHandle LoadSystemLibrary(const wchar_t* name, const LoaderFunctions& loader);

// The same by the library's full path in the system folder, the libraries that it imports searched for there
// first (LOAD_WITH_ALTERED_SEARCH_PATH): what every Windows knows, also Windows 7 without KB2533623.
LibraryHandle LoadFromSystemFolder(const wchar_t* name);
LibraryHandle LoadFromSystemFolder(const wchar_t* name, const LoaderFunctions& loader);

}  // namespace kavel::win32
