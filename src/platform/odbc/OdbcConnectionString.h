#pragma once
// The connect button composes an OLE DB style connection string for the SQL Server provider; ODBC wants its
// own keywords for the driver named "SQL Server". Pure functions, no ODBC call.
#include <string>
#include <vector>

namespace kavel::odbc {

struct ConnectionSetting {
  std::wstring key;    // as written, without surrounding blanks
  std::wstring value;  // without its quotes; a doubled quote inside stands for one
};

// Reads "Key=Value;..." where a value may be quoted with "..." or '...' (the quote doubled inside) and "=="
// in a key stands for "=". Raises an Error for a string that does not follow that syntax.
std::vector<ConnectionSetting> ParseOleDbConnectionString(const std::wstring& text);

// The ODBC connection string for the driver "SQL Server": Data Source, Initial Catalog, User ID and Password
// become SERVER, DATABASE, UID and PWD; provider settings the driver knows under another name are renamed,
// the others left out. A value that holds a separator is braced, so that no value can add a setting.
std::wstring ToOdbcConnectionString(const std::wstring& oleDbConnectionString);

}  // namespace kavel::odbc
