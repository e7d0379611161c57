#pragma once
// Folders and files as the transport survey and clean-up see them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/CalendarTime.h"

namespace kavel {

inline constexpr std::uint32_t kAttributeDirectory = 0x10;
inline constexpr std::uint32_t kAttributeReparsePoint = 0x400;

struct DirectoryEntry {
  std::wstring name;
  std::uint32_t attributes = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // True when the path names an existing folder; a link is followed, so a link whose target is gone names
  // no folder.
  virtual bool DirectoryExists(const std::wstring& path) = 0;
  // Lists a folder (path ends with a backslash) with an attribute mask that excludes nothing, "." and ".."
  // included as the system reports them. Nothing when the folder cannot be listed.
  virtual std::optional<std::vector<DirectoryEntry>> ListFolder(const std::wstring& path) = 0;
  // Opens the file for reading with no sharing, reads its last-write time and closes it again.
  // Nothing when the file cannot be opened so or its time cannot be read.
  virtual std::optional<CalendarTime> LastWriteTimeUtc(const std::wstring& path) = 0;
  // Deletes the file at `path`, which a walk of the folder `within` listed, only while it still lies inside
  // that folder: the entry itself is opened, never what a link at its end names, and deleted through that
  // very handle once the file system says where it lies. A folder on the way swapped for a link to another
  // place after the walk leads outside, and nothing is deleted there. `within` itself is followed as
  // DirectoryExists follows it.
  virtual bool DeleteFile(const std::wstring& path, const std::wstring& within) = 0;
  // The same for a folder, removed only when it is empty. A link inside is never followed: where the system
  // opens the link itself (Windows), the link alone is removed; where it cannot (Wine), the link stays.
  virtual bool RemoveDirectory(const std::wstring& path, const std::wstring& within) = 0;
};

}  // namespace kavel
