#pragma once
// Owners of the ODBC handles: each is freed exactly once, with the free call of its kind, and never throws.
#include "platform/UniqueHandle.h"
#include "platform/odbc/OdbcApi.h"

namespace kavel::odbc {

template <SQLSMALLINT Kind>
inline void FreeOdbcHandle(SQLHANDLE handle) noexcept {
  SQLFreeHandle(Kind, handle);
}

using EnvironmentHandle = UniqueHandle<SQLHANDLE, &FreeOdbcHandle<SQL_HANDLE_ENV>, &NullOf<SQLHANDLE>>;
using ConnectionHandle = UniqueHandle<SQLHANDLE, &FreeOdbcHandle<SQL_HANDLE_DBC>, &NullOf<SQLHANDLE>>;
using StatementHandle = UniqueHandle<SQLHANDLE, &FreeOdbcHandle<SQL_HANDLE_STMT>, &NullOf<SQLHANDLE>>;

}  // namespace kavel::odbc
