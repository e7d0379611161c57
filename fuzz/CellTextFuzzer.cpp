// Cell texts: trimming takes only blanks from the edges, and an integer is read exactly when it is a sign and
// digits within the range of int (past spaces at the edges only where they are skipped, as in a database
// column), with the value that the digits say.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/DecimalInteger.h"
#include "platform/Error.h"
#include "profiles/CellText.h"
#include "support/FuzzSupport.h"

namespace {

bool IsBlank(wchar_t c) {
  return c <= L' ';
}

// The integer the text stands for, worked out digit by digit on the text alone; nothing when it stands for
// none within int.
bool ExpectedInteger(const std::wstring& text, long long& value) {
  std::size_t pos = text.empty() || (text[0] != L'-' && text[0] != L'+') ? 0 : 1;
  if (pos == text.size()) return false;
  while (pos + 1 < text.size() && text[pos] == L'0') ++pos;
  const std::wstring digits = text.substr(pos);
  if (digits.find_first_not_of(L"0123456789") != std::wstring::npos || digits.size() > 10) return false;
  value = 0;
  for (const wchar_t c : digits) value = value * 10 + (c - L'0');
  if (!text.empty() && text[0] == L'-') value = -value;
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavel;
  using namespace kavel::fuzz;
  const std::wstring text = WideText(data, size);

  const std::wstring trimmed = TrimmedText(text);
  const auto at = text.find(trimmed);
  Require(at != std::wstring::npos, "the trimmed text is part of the text",
          {{"text", text}, {"trimmed", trimmed}});
  bool onlyBlanksAround = trimmed.empty() || (!IsBlank(trimmed.front()) && !IsBlank(trimmed.back()));
  for (std::size_t i = 0; i < text.size() && onlyBlanksAround; ++i) {
    if (!trimmed.empty() && i == at) i += trimmed.size();
    if (i < text.size()) onlyBlanksAround = IsBlank(text[i]);
  }
  Require(onlyBlanksAround, "trimming takes exactly the blanks at both edges",
          {{"text", text}, {"trimmed", trimmed}});

  const auto first = text.find_first_not_of(L' ');
  const std::wstring withoutSpaces = first == std::wstring::npos
                                         ? std::wstring()
                                         : text.substr(first, text.find_last_not_of(L' ') - first + 1);
  for (const EdgeSpaces spaces : {EdgeSpaces::Refused, EdgeSpaces::Skipped}) {
    long long expected = 0;
    const bool isInteger = ExpectedInteger(spaces == EdgeSpaces::Skipped ? withoutSpaces : text, expected);
    try {
      const int value = ReadDecimalInteger(text, spaces);
      Require(isInteger && value == expected,
              "an integer is read only from a sign and digits, with their value",
              {{"text", text}, {"read", std::to_wstring(value)}});
    } catch (const Error& error) {
      Require(!isInteger, "a sign and digits within int are read", {{"text", text}});
      Require(error.Message().find(text) != std::wstring::npos, "the error names the text",
              {{"text", text}, {"message", error.Message()}});
    }
  }
  return 0;
}
