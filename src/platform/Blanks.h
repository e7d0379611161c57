#pragma once
// What counts as a blank around or between values. Each reader keeps its own rule on purpose, because each
// reads texts that another program wrote or reads:
// - a connection string ("Key=Value;...", OLE DB and ODBC alike): only space, tab, carriage return and line
//   feed, the blanks that the provider's reader drops around keys and unquoted values; the writer and the
//   reader share them so that both agree on what a value is;
// - a choice list: every character from 1 to 32, the separators of the settings' comma texts; the zero
//   character is not one of them and stays part of an item;
// - a grid cell's trimmed text: every character up to U+0020, the zero character included;
// - a settings value that the profile functions read back: the controls, the space and the Unicode spaces,
//   all that those functions may take for blanks at a value's edges; wider than the cell rule on purpose: a
//   value with one of them at an edge is written in quotes, and quoting more often than needed costs nothing;
// - the end of a driver's or server's message: the line break and the spaces before it, dropped from the end
//   only, so that the status line shows one line; the rest of the message stays the server's own words.
#include <cstdint>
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

constexpr bool IsProfileValueBlank(wchar_t c) {
  return static_cast<std::uint32_t>(c) <= 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

constexpr bool IsMessageEndBlank(wchar_t c) {
  return c == L' ' || c == L'\r' || c == L'\n';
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
