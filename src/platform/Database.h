#pragma once
// The site database: one connection and one query object that runs every statement.
// Every failure of the driver or the server is raised as an Error carrying the driver's message text.
#include <string>
#include <variant>
#include <vector>

namespace kavel {

// A bound parameter: an integer or a text. Statements mark parameters with "?".
using DbValue = std::variant<int, std::wstring>;

class DbConnection {
 public:
  virtual ~DbConnection() = default;
  // An OLE DB style string ("Key=Value;..."); it replaces whatever the connection held.
  virtual void SetConnectionString(const std::wstring& connectionString) = 0;
  virtual void Open() = 0;
  // Closing a closed connection does nothing. Afterwards the connection is closed, also when the goodbye
  // failed and raised an error.
  virtual void Close() = 0;
  virtual bool Connected() const = 0;
};

class DbQuery {
 public:
  virtual ~DbQuery() = default;
  // Closes an open row set; does nothing when none is open.
  virtual void Close() = 0;
  virtual void SetSQL(const std::wstring& statement) = 0;
  virtual void SetParameters(std::vector<DbValue> values) = 0;
  virtual void SetCommandTimeout(int seconds) = 0;
  // Runs the statement and opens its row set at the first row.
  virtual void Open() = 0;
  virtual bool Eof() = 0;
  virtual void Next() = 0;
  // Field of the current row by column name; NULL reads as 0 or as the empty text.
  virtual int FieldAsInteger(const std::wstring& name) = 0;
  virtual std::wstring FieldAsString(const std::wstring& name) = 0;
  // Runs a statement that returns no rows; whatever it returns is discarded.
  virtual void ExecSQL() = 0;
};

}  // namespace kavel
