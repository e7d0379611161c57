#include "platform/win32/Win32ProfileFile.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/Handles.h"

namespace kavel::win32 {

namespace {

// Room for the longest value and the terminating null: longer values come back cut.
constexpr DWORD kValueBufferSize = kLongestProfileValue + 1;
// A whole value is read in a buffer that grows up to this many characters, which no value that the tool
// writes comes near: a file of any line length cannot make it take more memory.
constexpr DWORD kWholeValueBufferSize = 1U << 20;

// The value in a buffer of that size, cut to fit it.
std::wstring Read(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                  const std::wstring& defaultValue, DWORD size) {
  std::wstring value(size, L'\0');
  const DWORD length = ::GetPrivateProfileStringW(section.c_str(), key.c_str(), defaultValue.c_str(),
                                                  value.data(), size, path.c_str());
  value.resize(length);
  return value;
}

// An open file's volume and its path from the volume's root, as the file system names it once every link is
// followed.
std::optional<std::pair<DWORD, std::wstring>> PlaceOf(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(handle, &information)) return std::nullopt;
  std::vector<DWORD> name((sizeof(FILE_NAME_INFO) + 0x10000 * sizeof(wchar_t)) / sizeof(DWORD) + 1, 0);
  if (!::GetFileInformationByHandleEx(handle, FileNameInfo, name.data(),
                                      static_cast<DWORD>(name.size() * sizeof(DWORD))))
    return std::nullopt;
  const auto* info = reinterpret_cast<const FILE_NAME_INFO*>(name.data());
  return std::pair{information.dwVolumeSerialNumber,
                   std::wstring(info->FileName, info->FileNameLength / sizeof(wchar_t))};
}

// Removes whatever has the name, opened as itself: a link (symbolic or junction) goes, never what it points
// to; and only when the file opened lies in the name's own folder, since a system that follows a link even
// then (Wine, with a Unix one) would otherwise remove what it names. Only a file with no other name loses
// its read-only attribute first: a hard link shares it with the file of its other names. True when nothing
// has the name any more.
bool RemoveItself(const std::wstring& name) {
  const FileHandle item(::CreateFileW(name.c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!item) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  }
  const auto cut = name.find_last_of(L"\\:");
  const std::wstring folderName = cut == std::wstring::npos ? std::wstring(L".") : name.substr(0, cut + 1);
  const FileHandle folder(::CreateFileW(folderName.c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!folder) return false;
  const auto place = PlaceOf(item.Get());
  auto folderPlace = PlaceOf(folder.Get());
  if (!place || !folderPlace) return false;
  std::wstring& within = folderPlace->second;
  while (!within.empty() && within.back() == L'\\') within.pop_back();
  if (place->first != folderPlace->first || place->second.size() <= within.size() + 1 ||
      !place->second.starts_with(within + L'\\') ||
      place->second.find(L'\\', within.size() + 1) != std::wstring::npos)
    return false;

  BY_HANDLE_FILE_INFORMATION information{};
  if (::GetFileInformationByHandle(item.Get(), &information) &&
      (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 &&
      (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 && information.nNumberOfLinks == 1) {
    FILE_BASIC_INFO basic{};  // times of zero stay as they are
    basic.FileAttributes = (information.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY) | FILE_ATTRIBUTE_NORMAL;
    ::SetFileInformationByHandle(item.Get(), FileBasicInfo, &basic, sizeof basic);
  }
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  return ::SetFileInformationByHandle(item.Get(), FileDispositionInfo, &disposition, sizeof disposition) !=
         FALSE;
}

}  // namespace

std::wstring Win32ProfileFile::ReadString(const std::wstring& path, const std::wstring& section,
                                          const std::wstring& key, const std::wstring& defaultValue) {
  return Read(path, section, key, defaultValue, kValueBufferSize);
}

std::wstring Win32ProfileFile::ReadWholeString(const std::wstring& path, const std::wstring& section,
                                               const std::wstring& key, const std::wstring& defaultValue) {
  // GetPrivateProfileStringW answers the size less one for the null when the value fills the buffer, cut or
  // not: then again with twice the room.
  for (DWORD size = kValueBufferSize;; size *= 2) {
    std::wstring value = Read(path, section, key, defaultValue, size);
    if (value.size() + 1 < size || size >= kWholeValueBufferSize) return value;
  }
}

bool Win32ProfileFile::WriteString(const std::wstring& path, const std::wstring& section,
                                   const std::wstring& key, const std::wstring& value) {
  return ::WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), path.c_str()) != FALSE;
}

void Win32ProfileFile::Flush(const std::wstring& path) {
  // All three names null: the system writes its cached copy of the file to disk and lets it go.
  ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str());
}

std::wstring Win32ProfileFile::AsStored(const std::wstring& /*path*/, const std::wstring& value) {
  // There and back through the ANSI code page, as the profile functions write and read a file without a
  // byte-order mark; a UTF-16LE file gives back the value as written.
  const int length = static_cast<int>(value.size());
  const int bytes = ::WideCharToMultiByte(CP_ACP, 0, value.data(), length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return value;
  std::string ansi(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, value.data(), length, ansi.data(), bytes, nullptr, nullptr);
  const int characters = ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), bytes, nullptr, 0);
  if (characters <= 0) return value;
  std::wstring stored(static_cast<std::size_t>(characters), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), bytes, stored.data(), characters);
  return stored;
}

bool Win32ProfileFile::CopyToDraft(const std::wstring& path, const std::wstring& draft) {
  // A copy kept of a draft of earlier is let go. Whatever has the draft's name goes first, a draft left by
  // a close that never ended or a link planted there, and the copy makes a new file only, so that nothing
  // the name led to is ever written.
  Flush(draft);
  if (!RemoveItself(draft)) return false;
  if (::CopyFileW(path.c_str(), draft.c_str(), TRUE)) return true;
  // No file yet: the profile functions create the draft.
  return ::GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool Win32ProfileFile::ReplaceWithDraft(const std::wstring& path, const std::wstring& draft) {
  // The draft's own data on the disk first: the rename alone may reach it before the data does, and a power
  // cut then leaves a data.ini of nothing.
  {
    const FileHandle written(::CreateFileW(draft.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!written || !::FlushFileBuffers(written.Get())) return false;
  }
  // One rename on the same volume: the file is the old one or the new one, never a part of either.
  return ::MoveFileExW(draft.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
         FALSE;
}

void Win32ProfileFile::RemoveDraft(const std::wstring& draft) {
  Flush(draft);
  RemoveItself(draft);
}

}  // namespace kavel::win32
