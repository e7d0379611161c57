#include "app/settings/ProfileValue.h"

#include "platform/Blanks.h"

namespace kavel {

namespace {

bool IsQuote(wchar_t c) {
  return c == L'"' || c == L'\'';
}

}  // namespace

std::wstring ProfileValue(const std::wstring& value) {
  if (value.empty()) return value;
  const bool blankAtAnEdge = IsProfileValueBlank(value.front()) || IsProfileValueBlank(value.back());
  // A lone quote character encloses nothing, hence the length check.
  const bool enclosedInQuotes = value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
  if (!blankAtAnEdge && !enclosedInQuotes) return value;
  return L'"' + value + L'"';
}

}  // namespace kavel
