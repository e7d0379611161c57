#pragma once
// Where the process takes code from: Windows' system folder alone. Windows looks for a library that a program
// loads by name, and that is not one of its known DLLs, first in the program's own folder, and (before
// SetDllDirectoryW) in the working folder: both are writable where engineers run Kavel from, and a library
// planted there under a system library's name would run inside the program. The restriction is made first,
// before anything loads a library by name: before the constructors of the runtime's libraries, COM, the
// common controls and the first delay-loaded call (cmake/DelayLoad.cmake).
#include <windows.h>

namespace kavel::win32 {

// How a Windows is told to load libraries from its system folder alone, oldest first.
enum class SearchMode {
  // Windows 7 without its update KB2533623, which lacks SetDefaultDllDirectories and the LOAD_LIBRARY_SEARCH
  // flags: the libraries that Windows' own libraries load by name are loaded first by their full path, so
  // that a later request by name finds them loaded; each delay-loaded library is loaded by its full path
  // (LoadSystemLibrary, where the flag is refused).
  FullPaths,
  // Windows 8 on, and Windows 7 with that update: SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)
  // makes the system folder the only place that any load by name in the process searches.
  DefaultDirectories,
};

class LibrarySearch {
 public:
  // The mode of this system: the default directories where kernel32 has SetDefaultDllDirectories.
  static LibrarySearch OfSystem();
  // That mode, or the full paths where this system lacks what it needs: a test forces the mode of Windows 7.
  static LibrarySearch Of(SearchMode mode);

  // Takes the working folder out of the search, and restricts it to the system folder in this mode.
  void Restrict() const;

 private:
  using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

  SetDefaultDllDirectoriesFunction setDefaultDllDirectories_ = nullptr;
};

}  // namespace kavel::win32
