#include "app/settings/PasswordText.h"

#include <string_view>
#include <utility>

#include "platform/ProfileFile.h"
#include "platform/Utf16.h"

namespace kavel {

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// UTF-16 little-endian whatever the width of wchar_t, so that the bytes are those of the Windows text.
Bytes ToUtf16Le(const std::wstring& text) {
  Bytes bytes;
  ForEachUtf16Unit(text, [&bytes](std::uint32_t unit) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((unit >> 8) & 0xFF));
  });
  return bytes;
}

std::optional<std::wstring> FromUtf16Le(const Bytes& bytes) {
  // An odd number of bytes cannot be split into 16-bit units.
  if (bytes.size() % 2 != 0) return std::nullopt;
  return FromUtf16Units(bytes.size() / 2, [&bytes](std::size_t i) {
    return static_cast<std::uint32_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  });
}

std::optional<Bytes> FromBase64(std::wstring_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  // The view ends before the array's closing zero, so a zero character in the text is not found
  // and is refused.
  const std::string_view alphabet(kBase64Alphabet);
  Bytes bytes;
  for (size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t group = 0;
    int padding = 0;
    for (size_t k = 0; k < 4; ++k) {
      const wchar_t c = text[i + k];
      std::uint32_t value = 0;
      // Padding counts only as the third or fourth character of the last group, and adds six zero
      // bits.
      if (c == L'=' && i + 4 == text.size() && k >= 2) {
        ++padding;
      } else {
        // Once a '=' was seen no other character may follow, so "TQ=A" is refused. The test
        // against 128 comes before the cast, which could otherwise cut U+0141 down to 'A'.
        const auto found =
            c < 128 && padding == 0 ? alphabet.find(static_cast<char>(c)) : std::string_view::npos;
        if (found == std::string_view::npos) return std::nullopt;
        value = static_cast<std::uint32_t>(found);
      }
      group = (group << 6) | value;
    }
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    // Each '=' stands for one byte fewer: "TQ==" yields one byte.
    if (padding < 2) bytes.push_back(static_cast<std::uint8_t>((group >> 8) & 0xFF));
    if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group & 0xFF));
  }
  return bytes;
}

}  // namespace

// Three bytes become four characters of six bits each, and a short last group is filled up with
// '='. The single byte 0x4D gives "TQ==".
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

std::wstring PasswordBinding(const std::wstring& server) {
  return std::wstring(L"Kavel PassSa 1\nLogin=") + kPasswordLogin + L"\nServer=" + server;
}

std::optional<std::wstring> ProtectPassword(SecretStore& secrets, const std::wstring& password,
                                            const std::wstring& server) {
  const auto blob = secrets.Protect(ToUtf16Le(password), ToUtf16Le(PasswordBinding(server)));
  if (!blob) return std::nullopt;
  return kProtectedPasswordMarker + Base64(*blob);
}

OpenedPassword OpenPassword(SecretStore& secrets, const std::wstring& stored, const std::wstring& server) {
  const std::wstring_view marker(kProtectedPasswordMarker);
  if (!stored.starts_with(marker)) return {stored, PasswordForm::Plain};
  const auto blob = FromBase64(std::wstring_view(stored).substr(marker.size()));
  if (blob) {
    // Bound first; a value bound to anything never opens without its binding, so the earlier form, with
    // none, is tried only for what no binding opens.
    const std::pair<Bytes, PasswordForm> tries[] = {{ToUtf16Le(PasswordBinding(server)), PasswordForm::Bound},
                                                    {Bytes(), PasswordForm::Unbound}};
    for (const auto& [entropy, form] : tries) {
      const auto plain = secrets.Unprotect(*blob, entropy);
      if (!plain) continue;
      const auto password = FromUtf16Le(*plain);
      if (password) return {*password, form};
      break;
    }
  }
  return {std::wstring(), PasswordForm::Unreadable};
}

std::wstring RevealPassword(SecretStore& secrets, const std::wstring& stored, const std::wstring& server) {
  return OpenPassword(secrets, stored, server).password;
}

std::wstring StoredPassword::Load(SecretStore& secrets, const std::wstring& stored,
                                  const std::wstring& server) {
  stored_ = stored;
  server_ = server;
  const OpenedPassword opened = OpenPassword(secrets, stored, server);
  form_ = opened.form;
  shown_ = form_ == PasswordForm::Plain ? stored.substr(0, kLongestProfileValue) : opened.password;
  return shown_;
}

std::optional<std::wstring> StoredPassword::ToWrite(SecretStore& secrets, const std::wstring& fieldText,
                                                    bool userEdited, const std::wstring& server) const {
  const bool edited = userEdited || fieldText != shown_;
  if (!edited) {
    // Another account's, or bound to another server: kept for whoever it opens for.
    if (form_ == PasswordForm::Unreadable) return stored_;
    if (form_ == PasswordForm::Bound && server == server_) return stored_;
  }
  // A plain password found in the file is protected at the first close, edited or not; one protected the
  // earlier way is bound.
  return ProtectPassword(secrets, fieldText, server);
}

}  // namespace kavel
