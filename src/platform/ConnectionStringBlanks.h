#pragma once
// The blanks that a reader of an OLE DB style connection string ("Key=Value;...") drops around keys and
// around unquoted values. The one who writes such a string and the one who reads it share them, so that both
// agree on what a value is.
#include <string>
#include <string_view>

namespace kavel {

constexpr bool IsConnectionStringBlank(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

inline std::wstring TrimConnectionStringBlanks(std::wstring_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsConnectionStringBlank(text[begin])) ++begin;
  while (end > begin && IsConnectionStringBlank(text[end - 1])) --end;
  return std::wstring(text.substr(begin, end - begin));
}

}  // namespace kavel
