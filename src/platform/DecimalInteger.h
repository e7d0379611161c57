#pragma once
// Reading a decimal integer from a text, with the data-access layer's wording when the text is none.
#include <limits>
#include <string>

#include "platform/Error.h"

namespace kavel {

// Whether spaces (U+0020 only) at the text's edges are read past. The two callers differ on purpose: a
// grid cell typed by the user is read strictly, while a text column that a database returns as an integer
// may carry the padding of a fixed-width type.
enum class EdgeSpaces { Refused, Skipped };

// An optional sign and at least one digit, nothing else, within the range of int. Anything else raises an
// Error that names the whole text as given.
inline int ReadDecimalInteger(const std::wstring& text, EdgeSpaces spaces) {
  const auto notInteger = [&text] { return Error(L"'" + text + L"' is not a valid integer value"); };
  std::size_t pos = 0;
  std::size_t end = text.size();
  if (spaces == EdgeSpaces::Skipped) {
    while (pos < end && text[pos] == L' ') ++pos;
    while (end > pos && text[end - 1] == L' ') --end;
  }
  const bool negative = pos < end && text[pos] == L'-';
  if (pos < end && (text[pos] == L'-' || text[pos] == L'+')) ++pos;
  if (pos == end) throw notInteger();
  // Accumulated as a negative number, whose range is the larger one.
  long long value = 0;
  for (; pos < end; ++pos) {
    const wchar_t c = text[pos];
    if (c < L'0' || c > L'9') throw notInteger();
    value = value * 10 - (c - L'0');
    if (value < std::numeric_limits<int>::min()) throw notInteger();
  }
  if (!negative) {
    value = -value;
    if (value > std::numeric_limits<int>::max()) throw notInteger();
  }
  return static_cast<int>(value);
}

}  // namespace kavel
