// The end of a database connection over ODBC, against a fake driver manager whose goodbye can fail: a
// transaction left open is rolled back and the goodbye said again, and the handle goes in every case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/odbc/FakeOdbcApi.h"
#include "platform/Error.h"
#include "platform/odbc/OdbcConnection.h"

namespace kavel::test {
namespace {

using Calls = std::vector<std::wstring>;

struct CloseCase {
  const char* name;
  std::vector<FakeOdbc::Result> disconnects;
  Calls calls;           // from the first goodbye on
  const wchar_t* error;  // what Close raises; null for nothing
};

void PrintTo(const CloseCase& c, std::ostream* os) {
  *os << c.name;
}

class OdbcConnectionCloseTest : public ::testing::TestWithParam<CloseCase> {
 protected:
  void SetUp() override { TheFakeOdbc() = FakeOdbc{}; }

  // An open connection, with the calls of its opening forgotten.
  void Open(odbc::OdbcConnection& connection) {
    connection.SetConnectionString(L"Provider=SQLOLEDB.1;Password=pw;User ID=sa;Data Source=localhost");
    connection.Open();
    ASSERT_TRUE(connection.Connected());
    TheFakeOdbc().calls.clear();
  }
};

const FakeOdbc::Result kInTransaction{SQL_ERROR, L"[unixODBC][Driver Manager]Invalid transaction state"};
const FakeOdbc::Result kStillRefused{SQL_ERROR, L"[unixODBC][Driver Manager]Function sequence error"};

TEST_P(OdbcConnectionCloseTest, RollsBackAndSaysGoodbyeAgainAndFreesTheHandle) {
  const CloseCase& c = GetParam();
  {
    odbc::OdbcConnection connection;
    Open(connection);
    TheFakeOdbc().disconnects = c.disconnects;
    try {
      connection.Close();
      EXPECT_EQ(c.error, nullptr) << "nothing raised";
    } catch (const Error& e) {
      ASSERT_NE(c.error, nullptr) << ::testing::PrintToString(e.Message());
      EXPECT_EQ(e.Message(), c.error);
    }
    EXPECT_FALSE(connection.Connected());
    EXPECT_EQ(TheFakeOdbc().calls, c.calls);
  }
  // The connection's end frees its environment too and raises nothing, whatever the goodbye did.
  EXPECT_EQ(TheFakeOdbc().calls.back(), L"free environment");
  if (c.error == nullptr) {
    EXPECT_TRUE(TheFakeOdbc().liveConnections.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Goodbyes, OdbcConnectionCloseTest,
    ::testing::Values(CloseCase{"AtOnce", {}, {L"disconnect", L"free connection"}, nullptr},
                      CloseCase{"WithATransactionOpen",
                                {kInTransaction},
                                {L"disconnect", L"rollback", L"disconnect", L"free connection"},
                                nullptr},
                      // The driver manager cannot free a connection that is still open; the error says why.
                      CloseCase{"RefusedAfterTheRollbackToo",
                                {kInTransaction, kStillRefused},
                                {L"disconnect", L"rollback", L"disconnect", L"free connection"},
                                L"[unixODBC][Driver Manager]Function sequence error"}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(OdbcConnectionCloseTest, AConnectionThatEndsOpenSaysGoodbyeTheSameWayAndNeverThrows) {
  {
    odbc::OdbcConnection connection;
    Open(connection);
    TheFakeOdbc().disconnects = {kInTransaction};
  }
  EXPECT_EQ(TheFakeOdbc().calls,
            (Calls{L"disconnect", L"rollback", L"disconnect", L"free connection", L"free environment"}));
  EXPECT_TRUE(TheFakeOdbc().liveConnections.empty());

  const auto endWhileRefused = [this] {
    odbc::OdbcConnection connection;
    Open(connection);
    TheFakeOdbc().disconnects = {kInTransaction, kStillRefused};
  };
  EXPECT_NO_THROW(endWhileRefused());
}

TEST_F(OdbcConnectionCloseTest, TheNextOpenGetsAFreshHandle) {
  odbc::OdbcConnection connection;
  Open(connection);
  TheFakeOdbc().disconnects = {kInTransaction, kStillRefused};
  EXPECT_THROW(connection.Close(), Error);
  connection.Open();
  EXPECT_TRUE(connection.Connected());
  EXPECT_EQ(TheFakeOdbc().calls.back(), L"connect");
  EXPECT_EQ(TheFakeOdbc().openConnections.size(), 2u);  // the refused one, and the new one
}

}  // namespace
}  // namespace kavel::test
