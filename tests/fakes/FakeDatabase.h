#pragma once
// A site database in memory: the profile table, the export procedure, and failures on request.
// It understands the statements the tool sends, recognised by their leading word.
#include <optional>
#include <string>
#include <vector>

#include "fakes/CallLog.h"
#include "platform/Database.h"
#include "platform/Error.h"

namespace kavel::test {

class FakeConnection : public DbConnection {
 public:
  explicit FakeConnection(CallLog& log) : log_(log) {}
  void SetConnectionString(const std::wstring& text) override { connectionString = text; }
  void Open() override {
    log_.Add(L"db open");
    if (openError) throw Error(*openError);
    open = true;
  }
  // Like the real port, a failing close still leaves the connection closed.
  void Close() override {
    log_.Add(L"db close");
    open = false;
    if (closeError) throw Error(*closeError);
  }
  bool Connected() const override { return open; }

  std::wstring connectionString;
  bool open = false;
  std::optional<std::wstring> openError;
  std::optional<std::wstring> closeError;

 private:
  CallLog& log_;
};

struct ProfileRow {
  std::optional<std::wstring> id;
  std::optional<int> scanner;
  std::optional<std::wstring> scannerName;
  std::optional<int> fiscal;
  std::optional<std::wstring> fiscalName;
  std::optional<int> scale;
  std::optional<std::wstring> scaleName;
};

class FakeQuery : public DbQuery {
 public:
  FakeQuery(CallLog& log, FakeConnection& connection) : log_(log), connection_(connection) {}

  void Close() override {
    rowSetOpen_ = false;
    log_.Add(L"query close");
  }
  void SetSQL(const std::wstring& statement) override { sql = statement; }
  void SetParameters(std::vector<DbValue> values) override { parameters = std::move(values); }
  void SetCommandTimeout(int seconds) override { timeout = seconds; }
  void Open() override;
  bool Eof() override { return cursor_ >= result_.size(); }
  void Next() override { ++cursor_; }
  int FieldAsInteger(const std::wstring& name) override;
  std::wstring FieldAsString(const std::wstring& name) override;
  void ExecSQL() override;

  std::vector<ProfileRow> table;
  std::wstring sql;
  std::vector<DbValue> parameters;
  int timeout = 0;
  // Statements run so far, with their parameters, as text.
  std::vector<std::wstring> executed;
  // The statement with this number (1 for the first) fails with the message.
  std::optional<std::pair<int, std::wstring>> failAt;
  // Fails reading a field after this many rows were returned.
  std::optional<std::pair<size_t, std::wstring>> failAfterRows;

 private:
  void Record();
  static bool Like(const std::wstring& text, const std::wstring& pattern);
  const ProfileRow& Current();

  CallLog& log_;
  FakeConnection& connection_;
  std::vector<ProfileRow> result_;
  size_t cursor_ = 0;
  bool rowSetOpen_ = false;
};

}  // namespace kavel::test
