#include <windows.h>
// The port's method names are Windows macros; the calls below name the wide functions themselves.
#undef DeleteFile
#undef RemoveDirectory

#include "platform/LongPath.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Win32FileSystem.h"

// Every path goes to Windows in its long form: a file deep in a transport folder, past 260 characters, is
// listed, dated and deleted like any other.
namespace kavel::win32 {

bool Win32FileSystem::DirectoryExists(const std::wstring& path) {
  const std::wstring longPath = ToLongPath(path);
  const DWORD attributes = ::GetFileAttributesW(longPath.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return false;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return true;
  // A link describes itself, also when its target is gone: opening it follows it to the folder it names.
  const FileHandle target{::CreateFileW(longPath.c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
  BY_HANDLE_FILE_INFORMATION information{};
  return target && ::GetFileInformationByHandle(target.Get(), &information) &&
         (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<std::vector<DirectoryEntry>> Win32FileSystem::ListFolder(const std::wstring& path) {
  // FindFirstFileW reports hidden and system entries and folders alike: nothing is filtered out here.
  WIN32_FIND_DATAW data{};
  FindHandle find{::FindFirstFileW((ToLongPath(path) + L"*.*").c_str(), &data)};
  if (!find) return std::nullopt;
  std::vector<DirectoryEntry> entries;
  do {
    entries.push_back({data.cFileName, data.dwFileAttributes});
  } while (::FindNextFileW(find.Get(), &data));
  return entries;
}

std::optional<CalendarTime> Win32FileSystem::LastWriteTimeUtc(const std::wstring& path) {
  // Share mode 0: a file that a transport service still holds open is not dated.
  FileHandle file{::CreateFileW(ToLongPath(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)};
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
  return ::DeleteFileW(ToLongPath(path).c_str()) != FALSE;
}

bool Win32FileSystem::RemoveDirectory(const std::wstring& path) {
  return ::RemoveDirectoryW(ToLongPath(path).c_str()) != FALSE;
}

}  // namespace kavel::win32
