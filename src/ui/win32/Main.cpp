// The program's entry. Before anything else runs, the process loads libraries from the system folder alone
// (platform/win32/LibrarySearch.h): the runtime's own libraries call into Windows from their constructors,
// before wWinMain (libssp seeds its stack guard through CryptAcquireContext, which loads the cryptographic
// provider by name), so with GCC the restriction is a constructor of the highest priority that a program may
// give, run before theirs. MSVC's runtime loads nothing by name before wWinMain, and its stack cookie is
// seeded by the loader.
#include <windows.h>

#include "Program.h"
#include "platform/win32/LibrarySearch.h"

namespace {

void RestrictLibrarySearch() {
  kavel::win32::LibrarySearch::OfSystem().Restrict();
}

#ifdef __GNUC__
[[gnu::constructor(101)]] void RestrictLibrarySearchFirst() {
  RestrictLibrarySearch();
}
#endif

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
#ifndef __GNUC__
  RestrictLibrarySearch();
#endif
  return kavel::win32::RunProgram();
}
