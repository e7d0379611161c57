#pragma once
// The password of the login sa as the settings file holds it: protected for this user on this machine and
// written as text, so that a copy of the file is of no use to anyone else.
#include <optional>
#include <string>

#include "platform/SecretStore.h"

namespace kavel {

// Starts every protected value; a value without it is a password typed into the file by hand.
inline constexpr wchar_t kProtectedPasswordMarker[] = L"DPAPI:";

// The marker and the base64 text of the protected UTF-16LE password; nothing when protection fails.
std::optional<std::wstring> ProtectPassword(SecretStore& secrets, const std::wstring& password);

// The password that the file's text stands for: the text itself when it carries no marker, and the empty
// text when a protected value cannot be turned back (copied from another user or machine, or damaged).
std::wstring RevealPassword(SecretStore& secrets, const std::wstring& stored);

}  // namespace kavel
