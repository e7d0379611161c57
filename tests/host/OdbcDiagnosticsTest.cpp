// A failed ODBC call raises the driver's or the server's own words as one line for the status line: the
// line break and the spaces that drivers leave at a message's end are dropped, the rest stays as written.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "host/odbc/FakeOdbcApi.h"
#include "platform/Error.h"
#include "platform/odbc/OdbcConnection.h"

namespace kavel::test {
namespace {

struct MessageCase {
  const char* name;
  std::wstring driverMessage;  // what SQLGetDiagRecW hands over
  std::wstring shown;          // the Error's message
};

void PrintTo(const MessageCase& c, std::ostream* os) {
  *os << c.name;
}

class OdbcDiagnosticsTest : public ::testing::TestWithParam<MessageCase> {
 protected:
  void SetUp() override { TheFakeOdbc() = FakeOdbc{}; }
};

TEST_P(OdbcDiagnosticsTest, AFailedConnectRaisesTheDriversMessageWithoutItsLineBreakAtTheEnd) {
  const MessageCase& c = GetParam();
  TheFakeOdbc().connects = {{SQL_ERROR, c.driverMessage}};
  odbc::OdbcConnection connection;
  connection.SetConnectionString(L"Provider=SQLOLEDB.1;Password=pw;User ID=sa;Data Source=db");
  try {
    connection.Open();
    ADD_FAILURE() << "the connect that the driver refused raised nothing";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), c.shown) << ::testing::PrintToString(e.Message());
  }
  EXPECT_FALSE(connection.Connected());
}

const std::wstring kRefused =
    L"could not connect to server: Connection refused\n\tIs the server running on host \"db\" and accepting";

INSTANTIATE_TEST_SUITE_P(
    DriverMessages, OdbcDiagnosticsTest,
    ::testing::Values(
        MessageCase{"WithoutALineBreak", L"FATAL:  password authentication failed for user \"sa\"",
                    L"FATAL:  password authentication failed for user \"sa\""},
        MessageCase{"EndingInALineFeed", L"FATAL:  password authentication failed for user \"sa\"\n",
                    L"FATAL:  password authentication failed for user \"sa\""},
        MessageCase{"EndingInACarriageReturnAndALineFeed",
                    L"[Microsoft][ODBC SQL Server Driver]Login failed\r\n",
                    L"[Microsoft][ODBC SQL Server Driver]Login failed"},
        MessageCase{"EndingInSpacesAndLineBreaks", L"ERROR: server closed the connection \n \r\n",
                    L"ERROR: server closed the connection"},
        // Only the end: the break inside a message of two lines and the blanks at its start stay.
        MessageCase{"OfTwoLines", L" " + kRefused + L"\n", L" " + kRefused},
        // A message of blanks alone says nothing; the call's name and result say what failed.
        MessageCase{"OfALineBreakAlone", L"\r\n", L"SQLDriverConnectW failed with SQL_ERROR"}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavel::test
