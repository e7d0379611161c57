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

// The value of PassSa between start-up and close. A protected value stays in the file exactly as it was
// unless the password field was edited: another account's password, which this one cannot read and shows as
// an empty field, is never replaced by that empty field. The field counts as edited when its text differs
// from the one it was given, or when the user changed it in the window at all: typing and deleting again over
// an unreadable password is a deliberate empty password. A password that cannot be protected is never
// written: the file keeps the PassSa it had.
class StoredPassword {
 public:
  // Takes the file's whole text and returns the password for the field. The protected form is longer than
  // the password it stands for, and a cut one cannot be turned back; a plain password is what the file gives
  // of every value, its first kLongestProfileValue characters.
  std::wstring Load(SecretStore& secrets, const std::wstring& stored);

  // The text for PassSa at close, or nothing when the file must keep the value it has.
  std::optional<std::wstring> ToWrite(SecretStore& secrets, const std::wstring& fieldText,
                                      bool userEdited) const;

 private:
  std::wstring stored_;  // as read from the file
  std::wstring shown_;   // what the field was given from it
};

}  // namespace kavel
