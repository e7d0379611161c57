// The ODBC functions that the ODBC port calls, answered by the fake driver manager of FakeOdbcApi.h.
#include "host/odbc/FakeOdbcApi.h"

#include <algorithm>

namespace kavel::test {

// Answers the ODBC entry points from one shared in-memory state, so a test can script failures and
// read back what was called. Handles are numbers cast to pointers, and the same numbers key the
// connection sets and the diagnostics. A connection becomes live when allocated and open when
// connected; it must be disconnected successfully before it can be freed. A refused free or a
// scripted failure leaves its text under the handle, where SQLGetDiagRecW finds it. The state
// lives as long as the process, so what one test leaves in it is still there for the next unless
// it is reset.
FakeOdbc& TheFakeOdbc() {
  static FakeOdbc fake;
  return fake;
}

namespace {

// Gives back the number that SQLAllocHandle cast into the handle; nothing is ever dereferenced.
std::uintptr_t Id(SQLHANDLE handle) {
  return reinterpret_cast<std::uintptr_t>(handle);
}

// Uses up the front entry of a scripted list. The message is kept when the code is a failure;
// SQL_SUCCESS_WITH_INFO counts as success, so its message is dropped.
SQLRETURN Next(std::vector<FakeOdbc::Result>& results, SQLHANDLE handle) {
  if (results.empty()) return SQL_SUCCESS;
  // A copy, because erasing the front element would end the life of what a reference points to.
  const FakeOdbc::Result result = results.front();
  results.erase(results.begin());
  if (!SQL_SUCCEEDED(result.code)) TheFakeOdbc().diagnostics[Id(handle)] = result.message;
  return result.code;
}

}  // namespace
}  // namespace kavel::test

using kavel::test::TheFakeOdbc;

SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT HandleType, SQLHANDLE /*InputHandle*/, SQLHANDLE* OutputHandle) {
  auto& fake = TheFakeOdbc();
  // Counts up before use, so the first handle is 1 and does not look like a null handle.
  const std::uintptr_t id = ++fake.lastHandle;
  if (HandleType == SQL_HANDLE_DBC) fake.liveConnections.insert(id);
  *OutputHandle = reinterpret_cast<SQLHANDLE>(id);
  return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT HandleType, SQLHANDLE Handle) {
  auto& fake = TheFakeOdbc();
  const std::uintptr_t id = kavel::test::Id(Handle);
  if (HandleType == SQL_HANDLE_ENV) fake.calls.push_back(L"free environment");
  if (HandleType != SQL_HANDLE_DBC) return SQL_SUCCESS;
  // Noted before the check below, so a refused free appears in the calls too.
  fake.calls.push_back(L"free connection");
  // As a real driver manager: a connection that is still open cannot be freed.
  if (fake.openConnections.contains(id)) {
    fake.diagnostics[id] = L"Function sequence error";
    return SQL_ERROR;
  }
  fake.liveConnections.erase(id);
  return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV /*EnvironmentHandle*/, SQLINTEGER /*Attribute*/, SQLPOINTER /*Value*/,
                                SQLINTEGER /*StringLength*/) {
  return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLDriverConnectW(SQLHDBC hdbc, SQLHWND /*hwnd*/, SQLWCHAR* /*szConnStrIn*/,
                                    SQLSMALLINT /*cbConnStrIn*/, SQLWCHAR* /*szConnStrOut*/,
                                    SQLSMALLINT /*cbConnStrOutMax*/, SQLSMALLINT* /*pcbConnStrOut*/,
                                    SQLUSMALLINT /*fDriverCompletion*/) {
  auto& fake = TheFakeOdbc();
  fake.calls.push_back(L"connect");
  const SQLRETURN result = kavel::test::Next(fake.connects, hdbc);
  if (SQL_SUCCEEDED(result)) fake.openConnections.insert(kavel::test::Id(hdbc));
  return result;
}

SQLRETURN SQL_API SQLDisconnect(SQLHDBC ConnectionHandle) {
  auto& fake = TheFakeOdbc();
  fake.calls.push_back(L"disconnect");
  const SQLRETURN result = kavel::test::Next(fake.disconnects, ConnectionHandle);
  // A failed disconnect leaves the connection open, so a free that follows it is refused with the
  // sequence error.
  if (SQL_SUCCEEDED(result)) fake.openConnections.erase(kavel::test::Id(ConnectionHandle));
  return result;
}

SQLRETURN SQL_API SQLEndTran(SQLSMALLINT /*HandleType*/, SQLHANDLE Handle, SQLSMALLINT CompletionType) {
  auto& fake = TheFakeOdbc();
  fake.calls.push_back(CompletionType == SQL_ROLLBACK ? L"rollback" : L"commit");
  // Commits and rollbacks draw on the same list, so a scripted result goes to whichever comes
  // first.
  return kavel::test::Next(fake.rollbacks, Handle);
}

SQLRETURN SQL_API SQLGetDiagRecW(SQLSMALLINT /*fHandleType*/, SQLHANDLE handle, SQLSMALLINT iRecord,
                                 SQLWCHAR* szSqlState, SQLINTEGER* pfNativeError, SQLWCHAR* szErrorMsg,
                                 SQLSMALLINT cbErrorMsgMax, SQLSMALLINT* pcbErrorMsg) {
  const auto& diagnostics = TheFakeOdbc().diagnostics;
  const auto found = diagnostics.find(kavel::test::Id(handle));
  // There is one record for each handle: a caller that loops over the records gets number 1, then
  // SQL_NO_DATA for number 2. Reading does not remove the text.
  if (iRecord != 1 || found == diagnostics.end()) return SQL_NO_DATA;
  const std::wstring& message = found->second;
  // Keeps one place for the terminator: a buffer of 10 takes 9 characters of a 12-character
  // message, while the length reported below is still 12.
  const auto copied = std::min<std::size_t>(message.size(), static_cast<std::size_t>(cbErrorMsgMax) - 1);
  for (std::size_t i = 0; i < copied; ++i) szErrorMsg[i] = static_cast<SQLWCHAR>(message[i]);
  szErrorMsg[copied] = 0;
  szSqlState[0] = 0;
  *pfNativeError = 0;
  *pcbErrorMsg = static_cast<SQLSMALLINT>(message.size());
  return SQL_SUCCESS;
}

// The statement calls: these tests run no statement.
SQLRETURN SQL_API SQLBindParameter(SQLHSTMT /*hstmt*/, SQLUSMALLINT /*ipar*/, SQLSMALLINT /*fParamType*/,
                                   SQLSMALLINT /*fCType*/, SQLSMALLINT /*fSqlType*/, SQLULEN /*cbColDef*/,
                                   SQLSMALLINT /*ibScale*/, SQLPOINTER /*rgbValue*/, SQLLEN /*cbValueMax*/,
                                   SQLLEN* /*pcbValue*/) {
  return SQL_ERROR;
}
SQLRETURN SQL_API SQLDescribeColW(SQLHSTMT /*hstmt*/, SQLUSMALLINT /*icol*/, SQLWCHAR* /*szColName*/,
                                  SQLSMALLINT /*cbColNameMax*/, SQLSMALLINT* /*pcbColName*/,
                                  SQLSMALLINT* /*pfSqlType*/, SQLULEN* /*pcbColDef*/,
                                  SQLSMALLINT* /*pibScale*/, SQLSMALLINT* /*pfNullable*/) {
  return SQL_ERROR;
}
SQLRETURN SQL_API SQLExecDirectW(SQLHSTMT /*hstmt*/, SQLWCHAR* /*szSqlStr*/, SQLINTEGER /*cbSqlStr*/) {
  return SQL_ERROR;
}
SQLRETURN SQL_API SQLFetch(SQLHSTMT /*StatementHandle*/) {
  return SQL_ERROR;
}
SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT /*StatementHandle*/, SQLUSMALLINT /*Option*/) {
  return SQL_SUCCESS;
}
SQLRETURN SQL_API SQLGetData(SQLHSTMT /*StatementHandle*/, SQLUSMALLINT /*ColumnNumber*/,
                             SQLSMALLINT /*TargetType*/, SQLPOINTER /*TargetValue*/, SQLLEN /*BufferLength*/,
                             SQLLEN* /*StrLen_or_Ind*/) {
  return SQL_ERROR;
}
SQLRETURN SQL_API SQLMoreResults(SQLHSTMT /*hstmt*/) {
  // Tells a loop over the results that there are no more, so it ends.
  return SQL_NO_DATA;
}
SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT /*StatementHandle*/, SQLSMALLINT* /*ColumnCount*/) {
  return SQL_ERROR;
}
SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT /*StatementHandle*/, SQLINTEGER /*Attribute*/, SQLPOINTER /*Value*/,
                                 SQLINTEGER /*StringLength*/) {
  return SQL_SUCCESS;
}
