// Kavel.exe's start-up on the road of the newest Windows, then loads by name: the library search restricted
// first, before the constructors of the runtime's libraries, and the stack guard seeded, as Kavel.exe's entry
// does (src/ui/win32/Main.cpp); then each library named on the command line loaded by its name alone, as a
// Windows library inside Kavel loads one of its own. Prints one line per library: its name and where it was
// loaded from, or that it was not. The library search test (tests/wine/LibrarySearchWineTest.cpp) starts it
// among planted libraries.
//
//   KavelLoadAfterStart <library>...
//
// Exits 0 when every library was loaded, 1 otherwise.
#include <windows.h>

#include <cwchar>

#include "platform/win32/LibrarySearch.h"
#include "platform/win32/StackGuard.h"

namespace {

// Before the constructors of the runtime's libraries, as in Kavel.exe.
[[gnu::constructor(101), gnu::no_stack_protector]] void RestrictLibrarySearchFirst() {
  kavel::win32::LibrarySearch::OfSystem().Restrict();
  kavel::win32::SeedStackGuard();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    HMODULE library = ::LoadLibraryW(argv[i]);
    wchar_t path[MAX_PATH] = {};
    if (library != nullptr) ::GetModuleFileNameW(library, path, MAX_PATH);
    std::wprintf(L"%ls: %ls\n", argv[i], library != nullptr ? path : L"not loaded");
    if (library == nullptr) status = 1;
  }
  return status;
}
