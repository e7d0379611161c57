// The program's entry. Before anything else runs, the process loads libraries from the system folder alone
// (platform/win32/LibrarySearch.h): the runtime's own libraries call into Windows from their constructors,
// before wWinMain, so with GCC the restriction is a constructor of the highest priority that a program may
// give, run before theirs, which then seeds the stack guard (platform/win32/StackGuard.h) from the system's
// random numbers, whose library is loaded by name. MSVC's runtime loads nothing by name before wWinMain, and
// seeds its stack cookie itself.
#include <windows.h>

#include "platform/win32/LibrarySearch.h"
#include "platform/win32/StackGuard.h"
#include "ui/win32/Program.h"

namespace {

void RestrictLibrarySearch() {
  kavel::win32::LibrarySearch::OfSystem().Restrict();
}

#ifdef __GNUC__
// Without a cookie of its own: the guard changes while it runs.
[[gnu::constructor(101), gnu::no_stack_protector]] void RestrictLibrarySearchFirst() {
  RestrictLibrarySearch();
  kavel::win32::SeedStackGuard();
}
#endif

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
#ifndef __GNUC__
  RestrictLibrarySearch();
#endif
  return kavel::win32::RunProgram();
}
