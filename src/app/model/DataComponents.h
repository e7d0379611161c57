#pragma once
// Components of the window without a place on screen: the database connection and query object,
// the unused data source and the image list of the transport buttons.
#include <string>
#include <vector>

#include "app/model/Controls.h"
#include "platform/Database.h"

namespace kavel {

class TADOConnection : public TObject {
 public:
  explicit TADOConnection(DbConnection& port) : port_(port) {}
  const bool LoginPrompt = false;
  const std::wstring Provider = L"SQLOLEDB.1";

  void SetConnectionString(const std::wstring& connectionString) {
    port_.SetConnectionString(connectionString);
  }
  void Open() { port_.Open(); }
  void Close() { port_.Close(); }
  bool Connected() const { return port_.Connected(); }

 private:
  DbConnection& port_;
};

// Every statement runs through this one object, always with its command time-out.
class TADOQuery : public TObject {
 public:
  explicit TADOQuery(DbQuery& port) : port_(port) {}
  const int CommandTimeout = 3000;

  void Close() { port_.Close(); }
  void SetSQL(const std::wstring& statement, std::vector<DbValue> parameters = {}) {
    port_.SetSQL(statement);
    port_.SetParameters(std::move(parameters));
  }
  void Open() {
    port_.SetCommandTimeout(CommandTimeout);
    port_.Open();
  }
  bool Eof() { return port_.Eof(); }
  void Next() { port_.Next(); }
  int FieldAsInteger(const std::wstring& name) { return port_.FieldAsInteger(name); }
  std::wstring FieldAsString(const std::wstring& name) { return port_.FieldAsString(name); }
  void ExecSQL() {
    port_.SetCommandTimeout(CommandTimeout);
    port_.ExecSQL();
  }

 private:
  DbQuery& port_;
};

class TDataSource : public TObject {};

class TImageList : public TObject {
 public:
  static constexpr int Count = 3;
  static constexpr int Width = 16;
  static constexpr int Height = 16;
};

}  // namespace kavel
