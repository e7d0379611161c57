// Kavel.exe as it starts on Windows 7 without its update KB2533623, which lacks SetDefaultDllDirectories:
// the program's own start-up (src/ui/win32/Program.h) after the restriction of that mode
// (platform/win32/LibrarySearch.h), forced here as Kavel.exe's entry takes it where the function is
// missing. The planting test (tests/db/KavelExePlantingDbTest.cpp) starts it among planted libraries.
#include <windows.h>

#include "platform/win32/LibrarySearch.h"
#include "platform/win32/StackGuard.h"
#include "ui/win32/Program.h"

namespace {

// Before the constructors of the runtime's libraries, as in Kavel.exe (src/ui/win32/Main.cpp).
[[gnu::constructor(101), gnu::no_stack_protector]] void RestrictLibrarySearchFirst() {
  kavel::win32::LibrarySearch::Of(kavel::win32::SearchMode::FullPaths).Restrict();
  kavel::win32::SeedStackGuard();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return kavel::win32::RunProgram();
}
