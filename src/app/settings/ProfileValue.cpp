#include "ProfileValue.h"

#include <cstdint>

namespace kavel {

namespace {

// The characters that the profile functions may take for blanks at the edges of a value: the controls, the
// space and the Unicode spaces. Quoting more often than needed costs nothing; reading drops the quotes.
bool IsBlank(wchar_t c) {
  return static_cast<std::uint32_t>(c) <= 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool IsQuote(wchar_t c) {
  return c == L'"' || c == L'\'';
}

}  // namespace

std::wstring ProfileValue(const std::wstring& value) {
  if (value.empty()) return value;
  const bool blankAtAnEdge = IsBlank(value.front()) || IsBlank(value.back());
  const bool enclosedInQuotes = value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
  if (!blankAtAnEdge && !enclosedInQuotes) return value;
  return L'"' + value + L'"';
}

}  // namespace kavel
