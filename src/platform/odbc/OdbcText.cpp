#include "platform/odbc/OdbcText.h"

#include "platform/Utf16.h"

namespace kavel::odbc {

static_assert(sizeof(SQLWCHAR) == 2, "ODBC wide texts are UTF-16");

std::vector<SQLWCHAR> ToSqlText(const std::wstring& text) {
  std::vector<SQLWCHAR> result;
  // A lower bound where wchar_t is 32-bit: one character beyond the basic plane adds two units.
  result.reserve(text.size() + 1);
  ForEachUtf16Unit(text, [&result](std::uint32_t unit) { result.push_back(static_cast<SQLWCHAR>(unit)); });
  result.push_back(0);
  return result;
}

std::wstring FromSqlText(const SQLWCHAR* text, std::size_t length) {
  return FromUtf16Units(length, [text](std::size_t i) { return static_cast<std::uint32_t>(text[i]); });
}

}  // namespace kavel::odbc
