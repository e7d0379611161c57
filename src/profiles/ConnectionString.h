#pragma once
// The OLE DB style connection string of the site database, built from the connection bar.
#include <string>

namespace kavel {

// The login that the connect button uses.
inline constexpr wchar_t kDatabaseLogin[] = L"sa";

// The value that a typed text stands for in the connection string: the text without the blanks at its
// edges, which the provider has always dropped from a plain value. A quoted value is trimmed the same way,
// so that a blank pasted at the end of a password means the same whatever else the password holds.
std::wstring IntendedConnectionValue(const std::wstring& typed);

// A typed text as it must stand after "Key=" so that a reader of the string gets back its intended value.
// A text that the reader reads right unquoted stays exactly as typed, blanks at its edges included. Quoted
// are only the texts that it would read otherwise: one holding a ";", one starting with "=" (which the
// reader would take for part of the key) and one whose first character after blanks is a quote. The
// intended value is then enclosed in double quotes, or in single quotes when it holds a double quote but no
// single quote; when it holds both, each double quote inside is written twice.
std::wstring QuoteConnectionValue(const std::wstring& value);

// The string for the SQL Server provider: the login with the password, database "DB" followed by the index,
// the server as the data source. Typed text can only ever be a value, never a further setting.
std::wstring ComposeConnectionString(const std::wstring& index, const std::wstring& server,
                                     const std::wstring& password,
                                     const std::wstring& login = kDatabaseLogin);

}  // namespace kavel
