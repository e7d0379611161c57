#pragma once
// The site database connection over ODBC: odbc32 on Windows, unixODBC elsewhere.
#include <string>
#include <vector>

#include "platform/Database.h"
#include "platform/odbc/OdbcHandles.h"

namespace kavel::odbc {

class OdbcQuery;

class OdbcConnection final : public DbConnection {
 public:
  OdbcConnection() = default;
  OdbcConnection(const OdbcConnection&) = delete;
  OdbcConnection& operator=(const OdbcConnection&) = delete;
  ~OdbcConnection() override;

  void SetConnectionString(const std::wstring& connectionString) override;
  // Connects without ever showing a login prompt; does nothing when already open.
  void Open() override;
  // Ends an open transaction without its work when the driver will not disconnect before, and frees the
  // handle in every case; raises the driver's words only when even then it cannot disconnect.
  void Close() override;
  bool Connected() const override { return connected_; }

  // The open connection's handle, or SQL_NULL_HANDLE when closed.
  SQLHANDLE Handle() const noexcept { return connected_ ? connection_.Get() : SQL_NULL_HANDLE; }

 private:
  friend class OdbcQuery;
  // Queries hand their statements back before the connection goes, so that no statement outlives it.
  void Attach(OdbcQuery& query);
  void Detach(OdbcQuery& query) noexcept;

  std::wstring connectionString_;
  EnvironmentHandle environment_;  // made at the first Open: starting the program costs nothing
  ConnectionHandle connection_;
  bool connected_ = false;
  std::vector<OdbcQuery*> queries_;
};

}  // namespace kavel::odbc
