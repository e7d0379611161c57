// Kavel.exe's start-up on the road of the newest Windows, then loads by name: the library search restricted
// first, before the constructors of the runtime's libraries, and the stack guard seeded, as Kavel.exe's entry
// does (src/ui/win32/Main.cpp); then KavelLoadLibrary's entry (tests/wine/programs/KavelLoadLibrary.cpp),
// built into the same program, loads each library named on the command line by its name alone, as a Windows
// library inside Kavel loads one of its own. The library search test (tests/wine/LibrarySearchWineTest.cpp)
// starts it among planted libraries.
//
//   KavelLoadAfterStart <library>...
#include "platform/win32/LibrarySearch.h"
#include "platform/win32/StackGuard.h"

namespace {

// Before the constructors of the runtime's libraries, as in Kavel.exe.
[[gnu::constructor(101), gnu::no_stack_protector]] void RestrictLibrarySearchFirst() {
  kavel::win32::LibrarySearch::OfSystem().Restrict();
  kavel::win32::SeedStackGuard();
}

}  // namespace
