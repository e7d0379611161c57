#pragma once
// The form of a path that the Windows file functions take at any length, whatever the system's limit of 260
// characters: "\\?\" before a drive path, "\\?\UNC\" in place of the two backslashes of a network path.
// Windows hands that form to the file system as it is, without the clean-up it gives ordinary paths, so the
// clean-up is done here: slashes become backslashes, doubled separators and "." parts go, ".." takes the part
// before it away. Names are kept as they are otherwise: a name that ends in a dot or a blank, which only this
// form can reach, still names that very file.
#include <cstddef>
#include <string>
#include <vector>

namespace kavel {

namespace detail {

inline bool IsDriveLetter(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// Appends the parts of `rest` to `parts`; ".." never climbs above the first `fixed` parts (a network path's
// server and share).
inline void AppendParts(const std::wstring& rest, std::vector<std::wstring>& parts, std::size_t fixed) {
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = rest.find(L'\\', start);
    if (end == std::wstring::npos) end = rest.size();
    std::wstring part = rest.substr(start, end - start);
    if (part == L"..") {
      if (parts.size() > fixed) parts.pop_back();
    } else if (!part.empty() && part != L".") {
      parts.push_back(std::move(part));
    }
    start = end + 1;
  }
}

}  // namespace detail

inline std::wstring ToLongPath(const std::wstring& path) {
  // Slashes first: "//?/C:/x" is the long form written with slashes, not the network path of a server "?".
  std::wstring clean = path;
  for (wchar_t& c : clean) {
    if (c == L'/') c = L'\\';
  }
  // Already in the long form, or a device: Windows takes the rest as it is.
  if (clean.starts_with(L"\\\\?\\") || clean.starts_with(L"\\\\.\\") || clean.starts_with(L"\\??\\"))
    return clean;
  const bool trailing = !clean.empty() && clean.back() == L'\\';
  std::vector<std::wstring> parts;
  std::wstring result;
  if (clean.size() >= 3 && detail::IsDriveLetter(clean[0]) && clean[1] == L':' && clean[2] == L'\\') {
    result = L"\\\\?\\" + clean.substr(0, 2);
    detail::AppendParts(clean.substr(3), parts, 0);
  } else if (clean.size() > 2 && clean.starts_with(L"\\\\") && clean[2] != L'\\') {
    result = L"\\\\?\\UNC";
    detail::AppendParts(clean.substr(2), parts, 2);
  } else {
    // Relative to the current folder or drive: only the ordinary form can say that.
    return path;
  }
  for (const std::wstring& part : parts) result += L"\\" + part;
  if (trailing || parts.empty()) result += L'\\';
  return result;
}

// Whether a path lies below a folder, both as the file system names them once every link on the way is
// followed: the folder's own path and a sibling whose name merely begins with the folder's ("Import2" beside
// "Import") do not. An empty folder path, or a lone backslash, is the root. Letters are compared as they are:
// the file system gives both in the same spelling, and a false "no" only leaves a file where it is.
inline bool LiesInside(const std::wstring& path, std::wstring folder) {
  while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  return path.size() > folder.size() + 1 && path.starts_with(folder) && path[folder.size()] == L'\\';
}

}  // namespace kavel
