#pragma once
// Owners of the ODBC handles: each is freed exactly once, with the free call of its kind, and never throws.
#include "../win32/UniqueHandle.h"
#include "OdbcApi.h"

namespace kavel::odbc {

template <SQLSMALLINT Kind>
inline void FreeOdbcHandle(SQLHANDLE handle) noexcept {
  SQLFreeHandle(Kind, handle);
}

using EnvironmentHandle =
    win32::UniqueHandle<SQLHANDLE, &FreeOdbcHandle<SQL_HANDLE_ENV>, &win32::NullOf<SQLHANDLE>>;
using ConnectionHandle =
    win32::UniqueHandle<SQLHANDLE, &FreeOdbcHandle<SQL_HANDLE_DBC>, &win32::NullOf<SQLHANDLE>>;
using StatementHandle =
    win32::UniqueHandle<SQLHANDLE, &FreeOdbcHandle<SQL_HANDLE_STMT>, &win32::NullOf<SQLHANDLE>>;

}  // namespace kavel::odbc
