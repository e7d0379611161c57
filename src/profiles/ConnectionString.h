#pragma once
// The OLE DB style connection string of the site database, built from the connection bar.
#include <string>

namespace kavel {

// A value as it must stand after "Key=" so that a reader of the string gets back exactly the typed text.
// Plain values stay as they are. A value is quoted when it holds a ";" or a quote, when it starts or ends
// with a blank (code 32 or below, which a reader would trim), or when it starts with "{": it is enclosed in
// double quotes, or in single quotes when it holds a double quote but no single quote; when it holds both,
// it is enclosed in double quotes and each double quote inside is written twice.
std::wstring QuoteConnectionValue(const std::wstring& value);

// The string for the SQL Server provider: login sa with the password, database "DB" followed by the index,
// the server as the data source. Typed text can only ever be a value, never a further setting.
std::wstring ComposeConnectionString(const std::wstring& index, const std::wstring& server,
                                     const std::wstring& password);

}  // namespace kavel
