#include <windows.h>
// The port's method names are Windows macros; the calls below name the wide functions themselves.
#undef DeleteFile
#undef RemoveDirectory

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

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

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Where an open file or folder lies as the file system names it, every link on the way followed: its
// volume's serial number and its path from the volume's root, the two halves of what
// GetFinalPathNameByHandleW puts together (which Wine refuses for a path past MAX_PATH characters).
struct Place {
  DWORD attributes = 0;
  DWORD volume = 0;
  std::wstring path;
};

std::optional<Place> PlaceOf(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(handle, &information)) return std::nullopt;
  // Room for an ordinary path first, then for the longest there is, in units aligned as FILE_NAME_INFO wants.
  std::vector<DWORD> name;
  for (const std::size_t characters : {std::size_t{MAX_PATH}, std::size_t{0x10000}}) {
    name.assign((sizeof(FILE_NAME_INFO) + characters * sizeof(wchar_t)) / sizeof(DWORD) + 1, 0);
    if (::GetFileInformationByHandleEx(handle, FileNameInfo, name.data(),
                                       static_cast<DWORD>(name.size() * sizeof(DWORD)))) {
      break;
    }
    if (::GetLastError() != ERROR_MORE_DATA || characters != MAX_PATH) return std::nullopt;
  }
  const auto* info = reinterpret_cast<const FILE_NAME_INFO*>(name.data());
  return Place{information.dwFileAttributes, information.dwVolumeSerialNumber,
               std::wstring(info->FileName, info->FileNameLength / sizeof(wchar_t))};
}

// Deletes the entry at `path` itself, never what a link at its end names (FILE_FLAG_OPEN_REPARSE_POINT; a
// link on the way is followed, and the file system then names the place it led to), through its own handle
// and only when it lies inside `within`. Shared as DeleteFileW and RemoveDirectoryW share it, so a file that
// another process holds open without sharing its deletion stays, and so does a read-only file or a folder
// that is not empty: Windows refuses their disposition.
bool DeleteInside(const std::wstring& path, const std::wstring& within, bool folder) {
  const FileHandle entry{::CreateFileW(
      ToLongPath(path).c_str(), DELETE | FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
      FILE_FLAG_OPEN_REPARSE_POINT | (folder ? FILE_FLAG_BACKUP_SEMANTICS : 0), nullptr)};
  const FileHandle transport{::CreateFileW(ToLongPath(within).c_str(), FILE_READ_ATTRIBUTES, kShareAll,
                                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
  if (!entry || !transport) return false;
  const std::optional<Place> place = PlaceOf(entry.Get());
  const std::optional<Place> inside = PlaceOf(transport.Get());
  if (!place || !inside || ((place->attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) != folder ||
      place->volume != inside->volume || !LiesInside(place->path, inside->path)) {
    return false;
  }
  FILE_DISPOSITION_INFO disposition{TRUE};
  return ::SetFileInformationByHandle(entry.Get(), FileDispositionInfo, &disposition, sizeof disposition) !=
         FALSE;
}

}  // namespace

bool Win32FileSystem::DeleteFile(const std::wstring& path, const std::wstring& within) {
  return DeleteInside(path, within, false);
}

bool Win32FileSystem::RemoveDirectory(const std::wstring& path, const std::wstring& within) {
  return DeleteInside(path, within, true);
}

}  // namespace kavel::win32
