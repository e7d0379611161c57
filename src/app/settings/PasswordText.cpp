#include "PasswordText.h"

#include <string_view>

namespace kavel {

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// UTF-16 little-endian whatever the width of wchar_t, so that the bytes are those of the Windows text.
Bytes ToUtf16Le(const std::wstring& text) {
  Bytes bytes;
  const auto put = [&bytes](char32_t unit) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((unit >> 8) & 0xFF));
  };
  for (const wchar_t c : text) {
    const auto code = static_cast<char32_t>(c);
    if (code > 0xFFFF) {
      put(0xD800 + ((code - 0x10000) >> 10));
      put(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      put(code);
    }
  }
  return bytes;
}

std::optional<std::wstring> FromUtf16Le(const Bytes& bytes) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::wstring text;
  for (size_t i = 0; i < bytes.size(); i += 2) {
    const char32_t unit = bytes[i] | (static_cast<char32_t>(bytes[i + 1]) << 8);
    if constexpr (sizeof(wchar_t) >= 4) {
      // Pairs of surrogates become one character where wchar_t holds whole code points.
      if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
        const char32_t low = bytes[i + 2] | (static_cast<char32_t>(bytes[i + 3]) << 8);
        if (low >= 0xDC00 && low < 0xE000) {
          text += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
          i += 2;
          continue;
        }
      }
    }
    text += static_cast<wchar_t>(unit);
  }
  return text;
}

std::wstring Base64(const Bytes& bytes) {
  std::wstring text;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t left = bytes.size() - i;
    const std::uint32_t group =
        (bytes[i] << 16) | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
    text += kBase64Alphabet[(group >> 18) & 63];
    text += kBase64Alphabet[(group >> 12) & 63];
    text += left > 1 ? kBase64Alphabet[(group >> 6) & 63] : '=';
    text += left > 2 ? kBase64Alphabet[group & 63] : '=';
  }
  return text;
}

std::optional<Bytes> FromBase64(std::wstring_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  const std::string_view alphabet(kBase64Alphabet);
  Bytes bytes;
  for (size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t group = 0;
    int padding = 0;
    for (size_t k = 0; k < 4; ++k) {
      const wchar_t c = text[i + k];
      std::uint32_t value = 0;
      if (c == L'=' && i + 4 == text.size() && k >= 2) {
        ++padding;
      } else {
        const auto found =
            c < 128 && padding == 0 ? alphabet.find(static_cast<char>(c)) : std::string_view::npos;
        if (found == std::string_view::npos) return std::nullopt;
        value = static_cast<std::uint32_t>(found);
      }
      group = (group << 6) | value;
    }
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    if (padding < 2) bytes.push_back(static_cast<std::uint8_t>((group >> 8) & 0xFF));
    if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group & 0xFF));
  }
  return bytes;
}

}  // namespace

std::optional<std::wstring> ProtectPassword(SecretStore& secrets, const std::wstring& password) {
  const auto blob = secrets.Protect(ToUtf16Le(password));
  if (!blob) return std::nullopt;
  return kProtectedPasswordMarker + Base64(*blob);
}

namespace {
bool IsProtectedForm(const std::wstring& stored) {
  return stored.starts_with(kProtectedPasswordMarker);
}
}  // namespace

std::wstring RevealPassword(SecretStore& secrets, const std::wstring& stored) {
  const std::wstring_view marker(kProtectedPasswordMarker);
  if (!IsProtectedForm(stored)) return stored;
  const auto blob = FromBase64(std::wstring_view(stored).substr(marker.size()));
  if (!blob) return {};
  const auto plain = secrets.Unprotect(*blob);
  if (!plain) return {};
  return FromUtf16Le(*plain).value_or(std::wstring());
}

std::wstring StoredPassword::Load(SecretStore& secrets, const std::wstring& stored) {
  stored_ = stored;
  shown_ = RevealPassword(secrets, stored);
  return shown_;
}

std::optional<std::wstring> StoredPassword::ToWrite(SecretStore& secrets, const std::wstring& fieldText,
                                                    bool userEdited) const {
  const bool edited = userEdited || fieldText != shown_;
  // A plain password found in the file is protected at the first close, edited or not.
  if (!edited && IsProtectedForm(stored_)) return stored_;
  return ProtectPassword(secrets, fieldText);
}

}  // namespace kavel
