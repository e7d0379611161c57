#include "platform/win32/Win32ProfileFile.h"

#include <windows.h>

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

bool Win32ProfileFile::CopyToDraft(const std::wstring& path, const std::wstring& draft) {
  // A copy kept of a draft of earlier is let go, and a draft left by a close that never ended is replaced,
  // read-only or not.
  Flush(draft);
  ::SetFileAttributesW(draft.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (::CopyFileW(path.c_str(), draft.c_str(), FALSE)) return true;
  if (::GetLastError() != ERROR_FILE_NOT_FOUND) return false;
  // No file yet: the profile functions create the draft.
  return ::DeleteFileW(draft.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool Win32ProfileFile::ReplaceWithDraft(const std::wstring& path, const std::wstring& draft) {
  // One rename on the same volume: the file is the old one or the new one, never a part of either.
  return ::MoveFileExW(draft.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
         FALSE;
}

void Win32ProfileFile::RemoveDraft(const std::wstring& draft) {
  Flush(draft);
  ::SetFileAttributesW(draft.c_str(), FILE_ATTRIBUTE_NORMAL);
  ::DeleteFileW(draft.c_str());
}

}  // namespace kavel::win32
