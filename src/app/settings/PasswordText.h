#pragma once
// The password of the login sa as the settings file holds it: protected for this user on this machine, bound
// to the server and login it is for, and written as text, so that a copy of the file is of no use to anyone
// else and an edited Server in it gets nothing sent there.
#include <optional>
#include <string>

#include "platform/SecretStore.h"

namespace kavel {

// Starts every protected value; a value without it is a password typed into the file by hand.
inline constexpr wchar_t kProtectedPasswordMarker[] = L"DPAPI:";

// The login that the connection string names: the only one the password is ever for.
inline constexpr wchar_t kPasswordLogin[] = L"sa";

// The bytes as base64 text, with the padding '=' and no line breaks: the form of a protected value after
// its marker.
std::wstring Base64(const Bytes& bytes);

// The text that the protection is bound to (its entropy, as UTF-16LE bytes), one for each server and login:
// "Kavel PassSa 1", a line feed, "Login=" and the login, a line feed, "Server=" and the server exactly as
// the field and the file hold it. The fixed first line keeps the value of no use to any other program of
// the same user that binds its own secrets, and names this form; the login, which holds no line feed, comes
// before the server, so that no two pairs give the same text; the server is taken case and blanks and all,
// as the connect puts it into the connection string, since any other text may name another host.
std::wstring PasswordBinding(const std::wstring& server);

// The marker and the base64 text of the UTF-16LE password protected and bound to the server and the login;
// nothing when protection fails.
std::optional<std::wstring> ProtectPassword(SecretStore& secrets, const std::wstring& password,
                                            const std::wstring& server);

// How the file's text opened for a server: as a plain password (no marker), as one bound to that server, as
// one protected the earlier way that binds to nothing, or not at all (another user's or machine's, bound to
// another server or login, or damaged).
enum class PasswordForm { Plain, Bound, Unbound, Unreadable };
struct OpenedPassword {
  std::wstring password;  // empty when unreadable
  PasswordForm form;
};
OpenedPassword OpenPassword(SecretStore& secrets, const std::wstring& stored, const std::wstring& server);

// The password that the file's text stands for on that server: the text itself when it carries no marker,
// and the empty text when a protected value does not open for it.
std::wstring RevealPassword(SecretStore& secrets, const std::wstring& stored, const std::wstring& server);

// The value of PassSa between start-up and close. A protected value stays in the file exactly as it was
// unless the password field was edited: another account's password, which this one cannot read and shows as
// an empty field, is never replaced by that empty field. The field counts as edited when its text differs
// from the one it was given, or when the user changed it in the window at all: typing and deleting again over
// an unreadable password is a deliberate empty password. A password that cannot be protected is never
// written: the file keeps the PassSa it had. A protected value that does not open for the file's server is
// another account's password too, kept for the server it is bound to. Every password that the close writes
// is bound to the server in the window then: the one typed, and the one read, if it was protected the
// earlier way or bound to a server that the window no longer names.
class StoredPassword {
 public:
  // Takes the file's whole text and its server, and returns the password for the field. The protected form
  // is longer than the password it stands for, and a cut one cannot be turned back; a plain password is
  // what the file gives of every value, its first kLongestProfileValue characters.
  std::wstring Load(SecretStore& secrets, const std::wstring& stored, const std::wstring& server);

  // The text for PassSa at close, with the server in the window, or nothing when the file must keep the
  // value it has.
  std::optional<std::wstring> ToWrite(SecretStore& secrets, const std::wstring& fieldText, bool userEdited,
                                      const std::wstring& server) const;

 private:
  std::wstring stored_;  // as read from the file
  std::wstring server_;  // the file's server when it was read
  std::wstring shown_;   // what the field was given from it
  PasswordForm form_ = PasswordForm::Plain;
};

}  // namespace kavel
