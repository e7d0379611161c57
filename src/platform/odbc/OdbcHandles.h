#pragma once
// Owners of the ODBC handles: each is freed exactly once, with the free call of its kind, and never throws.
#include "../win32/UniqueHandle.h"
#include "OdbcApi.h"

namespace kavel::odbc {

template <SQLSMALLINT Kind>
inline void FreeOdbcHandle(SQLHANDLE handle) noexcept {
  SQLFreeHandle(Kind, handle);
}

inline SQLHANDLE NoOdbcHandle() noexcept {
  return SQL_NULL_HANDLE;
}

using EnvironmentHandle = win32::UniqueHandle<SQLHANDLE, &FreeOdbcHandle<SQL_HANDLE_ENV>, &NoOdbcHandle>;
using ConnectionHandle = win32::UniqueHandle<SQLHANDLE, &FreeOdbcHandle<SQL_HANDLE_DBC>, &NoOdbcHandle>;
using StatementHandle = win32::UniqueHandle<SQLHANDLE, &FreeOdbcHandle<SQL_HANDLE_STMT>, &NoOdbcHandle>;

}  // namespace kavel::odbc
