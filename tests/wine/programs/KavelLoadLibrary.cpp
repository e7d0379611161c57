// Loads each library named on its command line by its name alone, as a program does that leaves Windows'
// search as it is: the planting test's proof that its planted libraries are found and record their loading on
// this stand. Prints one line per library: its name and where it was loaded from, or that it was not.
//
//   KavelLoadLibrary <library>...
//
// Exits 0 when every library was loaded, 1 otherwise.
#include <windows.h>

#include <cwchar>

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
