#pragma once
// What counts as a blank around or between values. Each reader keeps its own rule on purpose, because each
// reads texts that another program wrote or reads:
// - a connection string ("Key=Value;...", OLE DB and ODBC alike): only space, tab, carriage return and line
//   feed, the blanks that the provider's reader drops around keys and unquoted values; the writer and the
//   reader share them so that both agree on what a value is;
// - a choice list: every character from 1 to 32, the separators of the settings' comma texts; the zero
//   character is not one of them and stays part of an item;
// - a grid cell's trimmed text: every character up to U+0020, the zero character included.
#include <string>
#include <string_view>

namespace kavel {

constexpr bool IsConnectionStringBlank(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

constexpr bool IsChoiceListBlank(wchar_t c) {
  return c >= 1 && c <= 32;
}

constexpr bool IsCellTextBlank(wchar_t c) {
  return c <= L' ';
}

// The text without the blanks at its edges.
template <class IsBlank>
std::wstring TrimBlanks(std::wstring_view text, IsBlank isBlank) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return std::wstring(text.substr(begin, end - begin));
}

}  // namespace kavel
