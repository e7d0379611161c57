#pragma once
// Turns a failed ODBC call into the tool's Error, worded as the driver or the server worded it.
#include "platform/odbc/OdbcApi.h"

namespace kavel::odbc {

// Returns the call's result when it succeeded (with or without information) or found no data; raises an Error
// with the first diagnostic message of the handle otherwise. `call` names the function for the rare failure
// that leaves no diagnostic behind.
SQLRETURN Check(SQLRETURN result, SQLSMALLINT handleKind, SQLHANDLE handle, const wchar_t* call);

}  // namespace kavel::odbc
