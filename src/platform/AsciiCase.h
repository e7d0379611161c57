#pragma once
// The one case-insensitive comparison of the data layer: connection-string keys and their words (True, SSPI),
// and a result's column names, all of them ASCII words. Only A to Z fold, the same under every locale of the
// C runtime (towlower follows the locale).
#include <cstddef>
#include <string_view>

namespace kavel {

constexpr wchar_t AsciiLower(wchar_t c) {
  return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

constexpr bool SameIgnoringAsciiCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

}  // namespace kavel
