#pragma once
// The one query object over ODBC: every value a bound parameter, every text wide, every statement with the
// command time-out.
#include <string>
#include <vector>

#include "platform/Database.h"
#include "platform/odbc/OdbcHandles.h"

namespace kavel::odbc {

class OdbcConnection;

class OdbcQuery final : public DbQuery {
 public:
  explicit OdbcQuery(OdbcConnection& connection);
  OdbcQuery(const OdbcQuery&) = delete;
  OdbcQuery& operator=(const OdbcQuery&) = delete;
  ~OdbcQuery() override;

  void Close() override;
  void SetSQL(const std::wstring& statement) override { statement_ = statement; }
  void SetParameters(std::vector<DbValue> values) override { parameters_ = std::move(values); }
  void SetCommandTimeout(int seconds) override { timeout_ = seconds; }
  void Open() override;
  bool Eof() override { return !open_ || eof_; }
  void Next() override;
  int FieldAsInteger(const std::wstring& name) override;
  std::wstring FieldAsString(const std::wstring& name) override;
  void ExecSQL() override;

 private:
  friend class OdbcConnection;
  // The connection is closing: its statements go with it.
  void ReleaseStatement() noexcept;
  // The connection is being destroyed before this query.
  void Forget() noexcept { connection_ = nullptr; }

  struct Column {
    std::wstring name;
    bool isInteger = false;  // read as a 32-bit integer rather than as text
  };
  struct Field {
    bool null = true;
    bool isInteger = false;
    int integer = 0;
    std::wstring text;
  };
  struct BoundParameter {
    std::vector<SQLWCHAR> text;
    SQLINTEGER integer = 0;
    SQLLEN length = 0;
  };

  SQLHANDLE Run();
  void Fetch();
  Field ReadText(SQLUSMALLINT column);
  const Field& CurrentField(const std::wstring& name) const;

  OdbcConnection* connection_;
  std::wstring statement_;
  std::vector<DbValue> parameters_;
  int timeout_ = 30;
  StatementHandle handle_;
  std::vector<BoundParameter> bound_;
  bool open_ = false;
  bool eof_ = true;
  std::vector<Column> columns_;
  std::vector<Field> row_;
};

}  // namespace kavel::odbc
