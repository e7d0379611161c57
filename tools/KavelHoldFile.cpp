// Holds a file open with no sharing, as a transport service does while it writes one, so that the tool meets
// a file that no other process can open or delete.
//
//   KavelHoldFile.exe <file> [<release-file>]
//
// It holds the file until it is ended, or until <release-file> exists. Exit status 1: the file could not be
// opened so.
#include <windows.h>

#include <cwchar>

#include "../src/platform/win32/Handles.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2 || argc > 3) {
    std::fwprintf(stderr, L"usage: KavelHoldFile <file> [<release-file>]\n");
    return 2;
  }
  // Whoever checks whether the file is held yet may have it open for a moment: try again for a while.
  kavel::win32::FileHandle file;
  for (int attempt = 0; attempt < 200 && !file; ++attempt) {
    file.Reset(
        ::CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file && ::GetLastError() != ERROR_SHARING_VIOLATION) break;
    if (!file) ::Sleep(25);
  }
  if (!file) {
    std::fwprintf(stderr, L"KavelHoldFile: cannot open %ls, error %lu\n", argv[1], ::GetLastError());
    return 1;
  }
  while (argc < 3 || ::GetFileAttributesW(argv[2]) == INVALID_FILE_ATTRIBUTES) ::Sleep(50);
  return 0;
}
