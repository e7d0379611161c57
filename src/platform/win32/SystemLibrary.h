#pragma once
// A library of Windows loaded from the system folder only, never from the program's folder or the current
// one, where a planted file of that name would otherwise be loaded in its place.
#include <windows.h>

#include "platform/UniqueHandle.h"

namespace kavel::win32 {

namespace detail {
inline void FreeSystemLibrary(HMODULE module) {
  ::FreeLibrary(module);
}
}  // namespace detail

// From LoadLibraryExW: null when not loaded, freed with FreeLibrary.
using LibraryHandle = UniqueHandle<HMODULE, &detail::FreeSystemLibrary, &NullOf<HMODULE>>;

// The library of that file name from the system folder; empty when this Windows lacks it.
LibraryHandle LoadSystemLibrary(const wchar_t* name);

// The same by the library's full path in the system folder, the libraries that it imports searched for there
// first (LOAD_WITH_ALTERED_SEARCH_PATH): what every Windows knows, also Windows 7 without KB2533623.
LibraryHandle LoadFromSystemFolder(const wchar_t* name);

}  // namespace kavel::win32
