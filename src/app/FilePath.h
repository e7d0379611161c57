#pragma once
// A file's path cut into its folder and its name, as Windows reads a path: a backslash or a slash ends a
// folder, and a colon ends a drive ("D:Kavel.exe" names Kavel.exe in D:'s current folder).
#include <string>

namespace kavel {

// Where the file's own name starts: after the last separator, or at the start of a bare name.
inline std::wstring::size_type FileNameStart(const std::wstring& path) {
  const auto cut = path.find_last_of(L"\\/:");
  return cut == std::wstring::npos ? 0 : cut + 1;
}

// The folder with its separator ("C:\Tools\" of "C:\Tools\Kavel.exe"); empty for a bare name.
inline std::wstring FolderOf(const std::wstring& path) {
  return path.substr(0, FileNameStart(path));
}

inline std::wstring FileNameOf(const std::wstring& path) {
  return path.substr(FileNameStart(path));
}

}  // namespace kavel
