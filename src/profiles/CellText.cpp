#include "CellText.h"

#include <limits>

#include "../platform/Error.h"

namespace kavel {

std::wstring TrimmedText(const std::wstring& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && text[first] <= L' ') ++first;
  while (last > first && text[last - 1] <= L' ') --last;
  return text.substr(first, last - first);
}

int ReadDecimalInteger(const std::wstring& text) {
  const auto notInteger = [&text] { return Error(L"'" + text + L"' is not a valid integer value"); };
  size_t pos = 0;
  const bool negative = !text.empty() && text[0] == L'-';
  if (!text.empty() && (text[0] == L'-' || text[0] == L'+')) pos = 1;
  if (pos == text.size()) throw notInteger();
  // Accumulated as a negative number, whose range is the larger one.
  long long value = 0;
  for (; pos < text.size(); ++pos) {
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
