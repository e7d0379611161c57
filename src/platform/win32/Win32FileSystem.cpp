#include <windows.h>
// The port's method names are Windows macros; the calls below name the wide functions themselves.
#undef DeleteFile
#undef RemoveDirectory

#include "Handles.h"
#include "Win32FileSystem.h"

namespace kavel::win32 {

bool Win32FileSystem::DirectoryExists(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<std::vector<DirectoryEntry>> Win32FileSystem::ListFolder(const std::wstring& path) {
  // FindFirstFileW reports hidden and system entries and folders alike: nothing is filtered out here.
  WIN32_FIND_DATAW data{};
  FindHandle find{::FindFirstFileW((path + L"*.*").c_str(), &data)};
  if (!find) return std::nullopt;
  std::vector<DirectoryEntry> entries;
  do {
    entries.push_back({data.cFileName, data.dwFileAttributes});
  } while (::FindNextFileW(find.Get(), &data));
  return entries;
}

std::optional<CalendarTime> Win32FileSystem::LastWriteTimeUtc(const std::wstring& path) {
  // Share mode 0: a file that a transport service still holds open is not dated.
  FileHandle file{
      ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (!file) return std::nullopt;
  FILETIME lastWrite{};
  SYSTEMTIME utc{};
  if (!::GetFileTime(file.Get(), nullptr, nullptr, &lastWrite) || !::FileTimeToSystemTime(&lastWrite, &utc)) {
    return std::nullopt;
  }
  return CalendarTime{utc.wYear,   utc.wMonth,  utc.wDay,         utc.wHour,
                      utc.wMinute, utc.wSecond, utc.wMilliseconds};
}

bool Win32FileSystem::DeleteFile(const std::wstring& path) {
  return ::DeleteFileW(path.c_str()) != FALSE;
}

bool Win32FileSystem::RemoveDirectory(const std::wstring& path) {
  return ::RemoveDirectoryW(path.c_str()) != FALSE;
}

}  // namespace kavel::win32
