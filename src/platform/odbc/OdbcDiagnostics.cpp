#include "platform/odbc/OdbcDiagnostics.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Blanks.h"
#include "platform/Error.h"
#include "platform/odbc/OdbcText.h"

namespace kavel::odbc {
namespace {

// The first diagnostic record that carries a text, or the empty text when the handle holds none.
std::wstring FirstMessage(SQLSMALLINT handleKind, SQLHANDLE handle) {
  // Allocating the environment has no parent handle to ask, so its failure gets the built text.
  if (handle == SQL_NULL_HANDLE) return {};
  // Records count from 1; one without text is skipped, and the loop ends when the driver has no
  // further record.
  for (SQLSMALLINT record = 1;; ++record) {
    SQLWCHAR state[6] = {};
    SQLINTEGER nativeError = 0;
    std::vector<SQLWCHAR> text(1024);
    SQLSMALLINT length = 0;
    SQLRETURN rc = SQLGetDiagRecW(handleKind, handle, record, state, &nativeError, text.data(),
                                  static_cast<SQLSMALLINT>(text.size()), &length);
    // The length leaves out the terminating zero, so 1024 characters no longer fit in 1024 units:
    // 1500 characters get a second read with 1501.
    if (rc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(text.size())) {
      text.resize(static_cast<std::size_t>(length) + 1);
      rc = SQLGetDiagRecW(handleKind, handle, record, state, &nativeError, text.data(),
                          static_cast<SQLSMALLINT>(text.size()), &length);
    }
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) return {};
    std::wstring message = FromSqlText(text.data(), std::min<std::size_t>(length, text.size() - 1));
    // Server messages often end with a line break; the status line shows one line.
    while (!message.empty() && IsMessageEndBlank(message.back())) message.pop_back();
    if (!message.empty()) return message;
  }
}

const wchar_t* ResultName(SQLRETURN result) {
  switch (result) {
    case SQL_ERROR:
      return L"SQL_ERROR";
    case SQL_INVALID_HANDLE:
      return L"SQL_INVALID_HANDLE";
    case SQL_NEED_DATA:
      return L"SQL_NEED_DATA";
    case SQL_STILL_EXECUTING:
      return L"SQL_STILL_EXECUTING";
    default:
      return L"an unexpected result";
  }
}

}  // namespace

SQLRETURN Check(SQLRETURN result, SQLSMALLINT handleKind, SQLHANDLE handle, const wchar_t* call) {
  if (result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO || result == SQL_NO_DATA) return result;
  // An invalid handle cannot hold records, so it is not asked for them.
  std::wstring message = result == SQL_INVALID_HANDLE ? std::wstring() : FirstMessage(handleKind, handle);
  if (message.empty()) message = std::wstring(call) + L" failed with " + ResultName(result);
  throw Error(std::move(message));
}

}  // namespace kavel::odbc
