#pragma once
// What every fuzz target shares: the input bytes as text, and a property check that ends the run with a
// readable account of the values that broke it (libFuzzer then keeps the input as a crash). The host tests
// read the targets' kept inputs through it as the targets read them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

namespace kavel::fuzz {

// The bytes read as UTF-8; a byte that starts no valid sequence stands for the character of its own code,
// so that every input is some text and mutations of single bytes stay meaningful. NUL is dropped: no text
// of the product can hold it.
inline std::wstring WideText(const std::uint8_t* data, std::size_t size) {
  std::wstring text;
  std::size_t i = 0;
  while (i < size) {
    const std::uint8_t lead = data[i];
    std::size_t length = lead < 0x80         ? 1
                         : (lead >> 5) == 6  ? 2
                         : (lead >> 4) == 14 ? 3
                         : (lead >> 3) == 30 ? 4
                                             : 0;
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool valid = length != 0 && i + length <= size;
    for (std::size_t k = 1; valid && k < length; ++k) {
      valid = (data[i + k] & 0xC0) == 0x80;
      code = (code << 6) | (data[i + k] & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    valid = valid && code >= kLeast[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    if (!valid) {
      code = lead;
      length = 1;
    }
    if (code != 0) text += static_cast<wchar_t>(code);
    i += length;
  }
  return text;
}

// Text for the report: printable ASCII as it is, everything else as \u{...}.
inline std::string Shown(const std::wstring& text) {
  std::string shown = "\"";
  for (const wchar_t c : text) {
    if (c >= 0x20 && c < 0x7F && c != L'\\') {
      shown += static_cast<char>(c);
    } else {
      char code[16];
      std::snprintf(code, sizeof code, "\\u{%X}", static_cast<unsigned>(c));
      shown += code;
    }
  }
  return shown + "\"";
}

// Ends the run when the property does not hold, naming it and the values involved.
inline void Require(bool holds, const char* property,
                    std::initializer_list<std::pair<const char*, std::wstring>> values = {}) {
  if (holds) return;
  std::fprintf(stderr, "\nProperty broken: %s\n", property);
  for (const auto& [name, value] : values) std::fprintf(stderr, "  %s = %s\n", name, Shown(value).c_str());
  std::abort();
}

}  // namespace kavel::fuzz
