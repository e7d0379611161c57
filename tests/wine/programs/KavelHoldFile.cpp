// Holds a file open, as a transport service does while it writes one, so that the tool meets a file that
// another process keeps.
//
//   KavelHoldFile.exe [--shared-writer] <file> [<release-file>]
//
// By default the file is opened for reading with no sharing: no other process can open or delete it.
// With --shared-writer it is opened for writing and shares reading and writing, as most real writers (logs,
// transfer programs) open the files they fill: others may read and write along, but nobody may open it while
// refusing to share writing. It holds the file until it is ended, or until <release-file> exists.
// Exit status 1: the file could not be opened so.
#include <windows.h>

#include <cwchar>
#include <string>

#include "platform/win32/Handles.h"

int wmain(int argc, wchar_t** argv) {
  int first = 1;
  DWORD access = GENERIC_READ;
  DWORD sharing = 0;
  if (argc > 1 && std::wstring(argv[1]) == L"--shared-writer") {
    access = GENERIC_WRITE;
    sharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
    first = 2;
  }
  const int rest = argc - first;
  if (rest < 1 || rest > 2) {
    std::fwprintf(stderr, L"usage: KavelHoldFile [--shared-writer] <file> [<release-file>]\n");
    return 2;
  }
  const wchar_t* path = argv[first];
  const wchar_t* release = rest == 2 ? argv[first + 1] : nullptr;
  // Whoever checks whether the file is held yet may have it open for a moment: try again for a while.
  kavel::win32::FileHandle file;
  for (int attempt = 0; attempt < 200 && !file; ++attempt) {
    file.Reset(::CreateFileW(path, access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file && ::GetLastError() != ERROR_SHARING_VIOLATION) break;
    if (!file) ::Sleep(25);
  }
  if (!file) {
    std::fwprintf(stderr, L"KavelHoldFile: cannot open %ls, error %lu\n", path, ::GetLastError());
    return 1;
  }
  while (release == nullptr || ::GetFileAttributesW(release) == INVALID_FILE_ATTRIBUTES) ::Sleep(50);
  return 0;
}
