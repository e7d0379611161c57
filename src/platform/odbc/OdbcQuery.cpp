#include "platform/odbc/OdbcQuery.h"

#include <variant>

#include "platform/AsciiCase.h"
#include "platform/DecimalInteger.h"
#include "platform/Error.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcDiagnostics.h"
#include "platform/odbc/OdbcText.h"

namespace kavel::odbc {
namespace {

// The data-access layer's own wording for the misuses that no driver sees.
const wchar_t* const kClosedText = L"Operation is not allowed when the object is closed.";
const wchar_t* const kNoRowText =
    L"Either BOF or EOF is True, or the current record has been deleted. "
    L"Requested operation requires a current record.";

// The types whose values fit an int. Others, such as SQL_BIGINT and decimals, are read as text,
// and FieldAsInteger converts them on request.
bool IsIntegerType(SQLSMALLINT type) {
  return type == SQL_INTEGER || type == SQL_SMALLINT || type == SQL_TINYINT || type == SQL_BIT;
}

}  // namespace

OdbcQuery::OdbcQuery(OdbcConnection& connection) : connection_(&connection) {
  connection.Attach(*this);
}

// The pointer is tested because a query may outlive its connection.
OdbcQuery::~OdbcQuery() {
  if (connection_ != nullptr) connection_->Detach(*this);
}

// The state changes before the call that can raise, so the query is closed even when the driver
// complains. The statement handle itself stays until the next Run.
void OdbcQuery::Close() {
  if (!open_) return;
  open_ = false;
  eof_ = true;
  row_.clear();
  Check(SQLFreeStmt(handle_.Get(), SQL_CLOSE), SQL_HANDLE_STMT, handle_.Get(), L"SQLFreeStmt");
}

// Unlike Close, this frees the handle too and reports no error. The handle goes before bound_,
// because the statement still holds pointers into those buffers.
void OdbcQuery::ReleaseStatement() noexcept {
  open_ = false;
  eof_ = true;
  row_.clear();
  handle_.Reset();
  bound_.clear();
}

SQLHANDLE OdbcQuery::Run() {
  if (connection_ == nullptr || !connection_->Connected()) throw Error(kClosedText);
  Close();
  // A fresh statement for every run: no parameter or attribute of the previous statement lingers.
  handle_.Reset();
  bound_.clear();
  SQLHANDLE connection = connection_->Handle();
  SQLHANDLE statement = SQL_NULL_HANDLE;
  Check(SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement), SQL_HANDLE_DBC, connection,
        L"SQLAllocHandle");
  // Owned before the first call that can fail on it, so no error below leaks the statement.
  handle_.Reset(statement);

  // Zero means no time limit in ODBC, and a negative setting is treated the same. The attribute
  // takes the number itself in place of a pointer.
  const auto timeout = static_cast<SQLULEN>(timeout_ > 0 ? timeout_ : 0);
  Check(SQLSetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(timeout),
                       SQL_IS_UINTEGER),
        SQL_HANDLE_STMT, statement, L"SQLSetStmtAttr");

  // The driver reads the bound buffers while the statement runs: they live in bound_, sized once.
  bound_.resize(parameters_.size());
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    BoundParameter& bound = bound_[i];
    const auto number = static_cast<SQLUSMALLINT>(i + 1);
    SQLRETURN rc;
    if (const int* integer = std::get_if<int>(&parameters_[i])) {
      bound.integer = *integer;
      rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                            &bound.integer, 0, &bound.length);
    } else {
      bound.text = ToSqlText(std::get<std::wstring>(parameters_[i]));
      // The last unit is the terminating zero, which is not part of the value: "abc" has 3
      // characters and a length of 6 bytes with two-byte units.
      const std::size_t characters = bound.text.size() - 1;
      bound.length = static_cast<SQLLEN>(characters * sizeof(SQLWCHAR));
      // 4000 characters is the most a sized nvarchar holds in SQL Server, so 4000 still go as
      // SQL_WVARCHAR and 4001 as the long type.
      const SQLSMALLINT type = characters > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
      // The column size is at least 1, since drivers may refuse a size of zero for an empty text.
      rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_WCHAR, type,
                            characters > 0 ? characters : 1, 0, bound.text.data(),
                            static_cast<SQLLEN>(bound.text.size() * sizeof(SQLWCHAR)), &bound.length);
    }
    Check(rc, SQL_HANDLE_STMT, statement, L"SQLBindParameter");
  }

  std::vector<SQLWCHAR> text = ToSqlText(statement_);
  // An update that touches no row may answer SQL_NO_DATA, which Check lets through as a success.
  Check(SQLExecDirectW(statement, text.data(), SQL_NTS), SQL_HANDLE_STMT, statement, L"SQLExecDirectW");
  return statement;
}

void OdbcQuery::Open() {
  SQLHANDLE statement = Run();
  // Counts of changed rows may come before the row set.
  SQLSMALLINT count = 0;
  // A result without columns is only a row count: for an INSERT followed by a SELECT, the first
  // round sees 0 columns and moves on, and the second finds the row set.
  for (;;) {
    Check(SQLNumResultCols(statement, &count), SQL_HANDLE_STMT, statement, L"SQLNumResultCols");
    if (count > 0) break;
    if (Check(SQLMoreResults(statement), SQL_HANDLE_STMT, statement, L"SQLMoreResults") == SQL_NO_DATA) break;
  }
  if (count == 0) throw Error(L"CommandText does not return a result set.");

  columns_.clear();
  for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(count); ++c) {
    std::vector<SQLWCHAR> name(256);
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    for (;;) {
      Check(SQLDescribeColW(statement, c, name.data(), static_cast<SQLSMALLINT>(name.size()), &nameLength,
                            &type, &size, &digits, &nullable),
            SQL_HANDLE_STMT, statement, L"SQLDescribeColW");
      // The length leaves out the terminating zero. A name of 300 characters does not fit in 256
      // units, so the buffer grows to 301 and the column is described again.
      if (static_cast<std::size_t>(nameLength) < name.size()) break;
      name.resize(static_cast<std::size_t>(nameLength) + 1);
    }
    columns_.push_back({FromSqlText(name.data(), static_cast<std::size_t>(nameLength)), IsIntegerType(type)});
  }
  // Open only once the columns are known. eof_ is cleared before Fetch, which sets it again when
  // the row set is empty.
  open_ = true;
  eof_ = false;
  Fetch();
}

// At the end of the rows this does nothing, so a further call is harmless.
void OdbcQuery::Next() {
  if (!open_) throw Error(kClosedText);
  if (!eof_) Fetch();
}

// The whole row is read at once, column after column: drivers need not serve columns out of order, nor twice.
void OdbcQuery::Fetch() {
  SQLHANDLE statement = handle_.Get();
  // Cleared first, so a read that fails midway leaves a row shorter than columns_, which
  // CurrentField detects.
  row_.clear();
  if (Check(SQLFetch(statement), SQL_HANDLE_STMT, statement, L"SQLFetch") == SQL_NO_DATA) {
    eof_ = true;
    return;
  }
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const auto column = static_cast<SQLUSMALLINT>(i + 1);
    if (!columns_[i].isInteger) {
      row_.push_back(ReadText(column));
      continue;
    }
    SQLINTEGER value = 0;
    SQLLEN indicator = 0;
    Check(SQLGetData(statement, column, SQL_C_SLONG, &value, 0, &indicator), SQL_HANDLE_STMT, statement,
          L"SQLGetData");
    Field field;
    field.isInteger = true;
    // For a NULL the driver reports only the indicator and does not fill the value.
    field.null = indicator == SQL_NULL_DATA;
    field.integer = field.null ? 0 : static_cast<int>(value);
    row_.push_back(std::move(field));
  }
}

// Collects a text of any length through repeated SQLGetData calls on the same column, each
// continuing where the last one stopped.
OdbcQuery::Field OdbcQuery::ReadText(SQLUSMALLINT column) {
  SQLHANDLE statement = handle_.Get();
  Field field;
  std::vector<SQLWCHAR> text;
  std::vector<SQLWCHAR> chunk(1024);
  const auto chunkBytes = static_cast<SQLLEN>(chunk.size() * sizeof(SQLWCHAR));
  for (;;) {
    SQLLEN indicator = 0;
    const SQLRETURN rc =
        Check(SQLGetData(statement, column, SQL_C_WCHAR, chunk.data(), chunkBytes, &indicator),
              SQL_HANDLE_STMT, statement, L"SQLGetData");
    if (rc == SQL_NO_DATA) break;
    if (indicator == SQL_NULL_DATA) return field;
    field.null = false;
    // A long text comes in parts: every part but the last fills the buffer, less its terminating zero.
    const bool truncated =
        rc == SQL_SUCCESS_WITH_INFO &&
        (indicator == SQL_NO_TOTAL || indicator > chunkBytes - static_cast<SQLLEN>(sizeof(SQLWCHAR)));
    // With 2500 two-byte characters the indicator reports 5000, 2954 and 908 bytes left, so the
    // parts bring 1023, 1023 and 454 units. Exactly 1023 characters fill the buffer without
    // counting as truncated.
    const std::size_t units =
        truncated ? chunk.size() - 1 : static_cast<std::size_t>(indicator) / sizeof(SQLWCHAR);
    text.insert(text.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(units));
    if (!truncated) break;
  }
  // Converted only when all parts are joined, because the border between two parts can split a
  // surrogate pair.
  field.text = FromSqlText(text.data(), text.size());
  return field;
}

const OdbcQuery::Field& OdbcQuery::CurrentField(const std::wstring& name) const {
  if (!open_) throw Error(kClosedText);
  if (eof_) throw Error(kNoRowText);
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (SameIgnoringAsciiCase(columns_[i].name, name)) {
      if (i >= row_.size()) throw Error(kNoRowText);  // the row could not be read to its end
      return row_[i];
    }
  throw Error(L"Field '" + name + L"' not found");
}

int OdbcQuery::FieldAsInteger(const std::wstring& name) {
  const Field& field = CurrentField(name);
  if (field.null) return 0;
  return field.isInteger ? field.integer : ReadDecimalInteger(field.text, EdgeSpaces::Skipped);
}

// A NULL and an empty text both come back empty, so the caller cannot tell them apart here.
std::wstring OdbcQuery::FieldAsString(const std::wstring& name) {
  const Field& field = CurrentField(name);
  if (field.null) return {};
  return field.isInteger ? std::to_wstring(field.integer) : field.text;
}

void OdbcQuery::ExecSQL() {
  SQLHANDLE statement = Run();
  // Walks through every result of the batch, since an error in a later statement shows only when
  // its result is reached.
  while (Check(SQLMoreResults(statement), SQL_HANDLE_STMT, statement, L"SQLMoreResults") != SQL_NO_DATA) {
  }
  // Done here because ExecSQL never sets open_, so Close would return without ending the cursor.
  Check(SQLFreeStmt(statement, SQL_CLOSE), SQL_HANDLE_STMT, statement, L"SQLFreeStmt");
}

}  // namespace kavel::odbc
