#pragma once
// Texts handed to Windows or to ODBC as UTF-16 whatever the width of wchar_t (16-bit on Windows, 32-bit on
// Linux): a character beyond the basic plane becomes a surrogate pair on the way out and one character again
// on the way back, where wchar_t holds whole code points.
#include <cstddef>
#include <cstdint>
#include <string>

namespace kavel {

// Calls put with each UTF-16 code unit of the text, in order.
template <class Put>
void ForEachUtf16Unit(const std::wstring& text, Put put) {
  for (const wchar_t c : text) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code > 0xFFFF) {
      const std::uint32_t v = code - 0x10000;
      put(0xD800 + (v >> 10));
      put(0xDC00 + (v & 0x3FF));
    } else {
      put(code);
    }
  }
}

// The text of the code units unitAt(0) .. unitAt(count - 1). A high surrogate followed by a low one becomes
// one character where wchar_t holds whole code points; every other unit stays a character of its own.
template <class UnitAt>
std::wstring FromUtf16Units(std::size_t count, UnitAt unitAt) {
  std::wstring text;
  text.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t unit = unitAt(i);
    if constexpr (sizeof(wchar_t) > 2) {
      if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count) {
        const std::uint32_t low = unitAt(i + 1);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
          ++i;
          continue;
        }
      }
    }
    text.push_back(static_cast<wchar_t>(unit));
  }
  return text;
}

}  // namespace kavel
