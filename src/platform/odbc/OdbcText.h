#pragma once
// Texts cross the ODBC boundary as UTF-16 (SQLWCHAR is 16-bit with odbc32 and with unixODBC), while wchar_t
// is 32-bit on Linux: characters beyond the basic plane become surrogate pairs on the way in and back.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/odbc/OdbcApi.h"

namespace kavel::odbc {

// The UTF-16 form of a text, terminated by a zero.
std::vector<SQLWCHAR> ToSqlText(const std::wstring& text);
std::wstring FromSqlText(const SQLWCHAR* text, std::size_t length);

}  // namespace kavel::odbc
