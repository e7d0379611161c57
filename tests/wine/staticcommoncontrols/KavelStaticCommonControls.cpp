// The smallest program that imports the common controls in its import table, as Kavel.exe once did: it
// restricts the library search first, in a constructor of the highest priority that a program may give, as
// Kavel.exe does (src/ui/win32/Main.cpp), and calls InitCommonControlsEx. The planting test
// (tests/db/KavelExePlantingDbTest.cpp) starts it among the planted libraries to prove that a uxtheme.dll
// planted beside a program is found on this stand: Wine's comctl32 loads uxtheme by name while it attaches,
// which for a library in the import table is before any code of the program runs.
#include <windows.h>

#include <commctrl.h>

#include "platform/win32/LibrarySearch.h"

namespace {

[[gnu::constructor(101)]] void RestrictLibrarySearchFirst() {
  kavel::win32::LibrarySearch::OfSystem().Restrict();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES;
  return ::InitCommonControlsEx(&controls) ? 0 : 1;
}
