/*
 * Keeps no state between calls: each works from its path alone, and both deletions refuse an entry
 * that lies outside `within`.
 */
#pragma once
// Folders and files through the Windows file API.
#include "platform/FileSystem.h"

namespace kavel::win32 {

class Win32FileSystem : public FileSystem {
 public:
  bool DirectoryExists(const std::wstring& path) override;
  // Nullopt when the search cannot start; a listing can include the entries "." and "..", which a
  // caller that recurses must skip.
  std::optional<std::vector<DirectoryEntry>> ListFolder(const std::wstring& path) override;
  std::optional<CalendarTime> LastWriteTimeUtc(const std::wstring& path) override;
  bool DeleteFile(const std::wstring& path, const std::wstring& within) override;
  bool RemoveDirectory(const std::wstring& path, const std::wstring& within) override;
};

}  // namespace kavel::win32
