#pragma once
// A driver manager in memory that stands in for unixODBC in the host tests: it hands out handles, keeps
// which connections are open, fails the calls that a test scripts, and records the calls that end a
// connection. The ODBC functions are free functions, so the one fake of the test program is too.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/odbc/OdbcApi.h"

namespace kavel::test {

struct FakeOdbc {
  struct Result {
    SQLRETURN code;
    std::wstring message;  // left as the handle's diagnostic when the call fails
  };
  // Results of the next SQLDriverConnectW, SQLDisconnect and SQLEndTran calls, in turn; success once a
  // list is used up.
  std::vector<Result> connects;
  std::vector<Result> disconnects;
  std::vector<Result> rollbacks;

  // "connect", "disconnect", "rollback", "free connection", "free environment", in the order made.
  std::vector<std::wstring> calls;
  std::set<std::uintptr_t> liveConnections;
  std::set<std::uintptr_t> openConnections;
  std::map<std::uintptr_t, std::wstring> diagnostics;
  std::uintptr_t lastHandle = 0;
};

// The fake behind the ODBC functions of this test program; a test starts it afresh.
FakeOdbc& TheFakeOdbc();

}  // namespace kavel::test
