/*
 * Opens and closes one ODBC connection and ties the attached queries to its lifetime. Opening
 * translates the stored string, makes the environment once and then connects; a handle moves into
 * its member only when every step on it has succeeded. Closing takes the queries' statements back
 * before it disconnects.
 */
#include "platform/odbc/OdbcConnection.h"

#include <algorithm>
#include <cstdint>

#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcDiagnostics.h"
#include "platform/odbc/OdbcQuery.h"
#include "platform/odbc/OdbcText.h"

namespace kavel::odbc {

OdbcConnection::~OdbcConnection() {
  // Forget here and ReleaseStatement in Close run while the list is walked, so neither may attach
  // or detach a query.
  for (OdbcQuery* query : queries_) query->Forget();
  try {
    Close();
  } catch (...) {
    // Ending the program: a connection that cannot say goodbye is dropped all the same.
  }
}

void OdbcConnection::SetConnectionString(const std::wstring& connectionString) {
  // Only stored: an open connection keeps its old settings until Close and the next Open.
  connectionString_ = connectionString;
}

void OdbcConnection::Open() {
  if (connected_) return;
  // Translated before any handle is made, so a malformed string raises with nothing to undo.
  std::vector<SQLWCHAR> odbcString = ToSqlText(ToOdbcConnectionString(connectionString_));

  if (!environment_) {
    SQLHANDLE environment = SQL_NULL_HANDLE;
    Check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment), SQL_HANDLE_ENV, SQL_NULL_HANDLE,
          L"SQLAllocHandle");
    // Owned before the next check: if that raises, the handle is freed and environment_ stays
    // empty for the next Open.
    EnvironmentHandle owned(environment);
    Check(SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION,
                        reinterpret_cast<SQLPOINTER>(static_cast<std::uintptr_t>(SQL_OV_ODBC3)), 0),
          SQL_HANDLE_ENV, environment, L"SQLSetEnvAttr");
    environment_ = std::move(owned);
  }

  SQLHANDLE connection = SQL_NULL_HANDLE;
  Check(SQLAllocHandle(SQL_HANDLE_DBC, environment_.Get(), &connection), SQL_HANDLE_ENV, environment_.Get(),
        L"SQLAllocHandle");
  ConnectionHandle owned(connection);
  Check(SQLDriverConnectW(connection, nullptr, odbcString.data(), SQL_NTS, nullptr, 0, nullptr,
                          SQL_DRIVER_NOPROMPT),
        SQL_HANDLE_DBC, connection, L"SQLDriverConnectW");
  connection_ = std::move(owned);
  connected_ = true;
}

void OdbcConnection::Close() {
  if (!connected_) return;
  for (OdbcQuery* query : queries_) query->ReleaseStatement();
  // Cleared before anything below can raise, so a failed Close still leaves Open free to start
  // afresh.
  connected_ = false;
  // The handle goes with this function, however the goodbye ends.
  ConnectionHandle connection = std::move(connection_);
  if (SQL_SUCCEEDED(SQLDisconnect(connection.Get()))) return;
  // A transaction still open keeps the driver from disconnecting: end it without its work, and try again.
  SQLEndTran(SQL_HANDLE_DBC, connection.Get(), SQL_ROLLBACK);
  Check(SQLDisconnect(connection.Get()), SQL_HANDLE_DBC, connection.Get(), L"SQLDisconnect");
}

void OdbcConnection::Attach(OdbcQuery& query) {
  queries_.push_back(&query);
}

void OdbcConnection::Detach(OdbcQuery& query) noexcept {
  queries_.erase(std::remove(queries_.begin(), queries_.end(), &query), queries_.end());
}

}  // namespace kavel::odbc
