#include "OdbcText.h"

#include <cstdint>

namespace kavel::odbc {

static_assert(sizeof(SQLWCHAR) == 2, "ODBC wide texts are UTF-16");

std::vector<SQLWCHAR> ToSqlText(const std::wstring& text) {
  std::vector<SQLWCHAR> result;
  result.reserve(text.size() + 1);
  for (wchar_t c : text) {
    const auto code = static_cast<std::uint32_t>(c);
    if constexpr (sizeof(wchar_t) > 2) {
      if (code > 0xFFFF) {
        const std::uint32_t v = code - 0x10000;
        result.push_back(static_cast<SQLWCHAR>(0xD800 + (v >> 10)));
        result.push_back(static_cast<SQLWCHAR>(0xDC00 + (v & 0x3FF)));
        continue;
      }
    }
    result.push_back(static_cast<SQLWCHAR>(code));
  }
  result.push_back(0);
  return result;
}

std::wstring FromSqlText(const SQLWCHAR* text, std::size_t length) {
  std::wstring result;
  result.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint32_t unit = text[i];
    if constexpr (sizeof(wchar_t) > 2) {
      const bool high = unit >= 0xD800 && unit <= 0xDBFF;
      if (high && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        const std::uint32_t low = text[++i];
        result.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
        continue;
      }
    }
    result.push_back(static_cast<wchar_t>(unit));
  }
  return result;
}

}  // namespace kavel::odbc
