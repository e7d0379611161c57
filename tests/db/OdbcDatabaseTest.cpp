// The ODBC connection and query object against a real server: the private PostgreSQL of tools/pg-test-server,
// reached through the driver registered as "SQL Server". Natively and, built for Windows, under Wine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/support/DbTestSupport.h"
#include "platform/Blanks.h"
#include "platform/Error.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcQuery.h"

namespace kavel::odbc {
namespace {

using namespace testing_support;

// Drives the connection and query objects through real round trips, checking rows, conversions,
// error texts, time-outs and the end of sessions. SetUp opens one connection before each test, and
// the fixture's query runs on it, so a test body starts connected. A test hands the query its SQL
// and parameters and then opens or executes it, directly or through the shared helpers. Tests that
// need another login or must watch a session end open a second one and look at it from the
// fixture's. Rows are written under ids of 990001, which keeps the five rows of 680011 fit for
// exact comparison.
class DatabaseTest : public testing::Test {
 protected:
  void SetUp() override {
    auto read = ReadStand();
    // A second login whose name and password hold separators and quotes.
    auto trickyUser = Setting("KAVEL_DB_TRICKY_USER");
    auto trickyPassword = Setting("KAVEL_DB_TRICKY_PASSWORD");
    // The skip returns from SetUp and keeps the test body from running, so the dereferences below
    // happen only when all three settings were found.
    if (!read || !trickyUser || !trickyPassword) GTEST_SKIP() << kNoTestDatabase;
    stand = *read;
    // The locals hide the members of the same name, hence this->.
    this->trickyUser = *trickyUser;
    this->trickyPassword = *trickyPassword;
    // The index chooses the database: as 999999 leads to DB999999 in the failure test below,
    // 680011 leads to DB680011.
    connection.SetConnectionString(ConnectionString(stand.password, L"680011", stand.host));
    connection.Open();
  }

  std::vector<Profile> LoadProfiles(const std::wstring& index) {
    // The qualification is needed: inside the class the plain name finds this one-argument member,
    // which hides the helper.
    return testing_support::LoadProfiles(query, index);
  }
  void Save(const Profile& p) { SaveProfile(query, p); }

  Stand stand;
  std::wstring trickyUser, trickyPassword;
  OdbcConnection connection;
  // Declared after the connection it refers to, so it is built after it and destroyed before it.
  OdbcQuery query{connection};
};

TEST_F(DatabaseTest, ConnectionReportsItsRealState) {
  EXPECT_TRUE(connection.Connected());
  connection.Close();
  EXPECT_FALSE(connection.Connected());
  EXPECT_NO_THROW(connection.Close());
  connection.Open();
  EXPECT_TRUE(connection.Connected());
  // A real load shows that the query, bound before the close, works on the reopened session too.
  EXPECT_EQ(LoadProfiles(L"680011-03").size(), 1u);
}

TEST_F(DatabaseTest, IndexFilterKeepsTheIdsThatContainIt) {
  const std::vector<std::wstring> site = Ids(SiteProfiles());
  std::vector<std::wstring> siteAndNeighbour = site;
  // An underscore stands for exactly one character: 6800_1 takes in 680011 and 680021 but not
  // 680012, whose last digit differs.
  siteAndNeighbour.push_back(L"680021-01");
  struct Case {
    std::wstring index;
    std::vector<std::wstring> ids;
  } cases[] = {
      {L"680011", site},
      {L"6800_1", siteAndNeighbour},  // a wildcard typed in the index keeps its meaning
      {L"680011-0%3", {L"680011-03"}},
      {L"999999", {}},
      {L"",
       {L"680011-01", L"680011-02", L"680011-03", L"680011-04", L"680011-05", L"680012-01", L"680012-02",
        L"680021-01", L"990001-01", L"990001-02", L"990001-03"}},
  };
  // The lists are compared in order, not as sets. In 680011-0%3 the percent sign matches an empty
  // run, which leaves 680011-03; an index that matches nothing gives an empty list, not an error.
  for (const Case& c : cases) EXPECT_EQ(Ids(LoadProfiles(c.index)), c.ids) << Printable(c.index);
}

TEST_F(DatabaseTest, ReadsIntegersTextsNullsAndCyrillic) {
  // Whole profiles are compared, so one wrong number, garbled name or misread NULL in any row
  // fails the test.
  EXPECT_EQ(LoadProfiles(L"680011"), SiteProfiles());
}

TEST_F(DatabaseTest, FieldsReadAcrossKinds) {
  query.SetSQL(L"SELECT SCALE, SCANNERDEVICENAME, PROFILEID FROM RETAILHARDWAREPROFILE WHERE PROFILEID = ?");
  query.SetParameters({L"680011-01"});
  query.Open();
  ASSERT_FALSE(query.Eof());
  EXPECT_EQ(query.FieldAsString(L"Scale"), L"2");  // names in any case, integers as decimal text
  EXPECT_EQ(query.FieldAsInteger(L"scale"), 2);
  EXPECT_EQ(query.FieldAsString(L"SCANNERDEVICENAME"), L"Honeywell Voyager 1450g");
  // Caught by hand because the message matters as well as the throw: it must name the missing
  // column.
  try {
    query.FieldAsInteger(L"NOSUCHCOLUMN");
    ADD_FAILURE() << "an unknown field was read";
  } catch (const Error& e) {
    EXPECT_NE(e.Message().find(L"NOSUCHCOLUMN"), std::wstring::npos) << Printable(e.Message());
  }
  query.Next();
  EXPECT_TRUE(query.Eof());
  // The column exists, but past the last row there is nothing to read, so callers must check Eof
  // first.
  EXPECT_THROW(query.FieldAsString(L"PROFILEID"), Error);
  query.Close();
  EXPECT_NO_THROW(query.Close());
  EXPECT_TRUE(query.Eof());
}

TEST_F(DatabaseTest, UpdateWithBoundParametersReadsBack) {
  // The cases overwrite one row with differing values, so from the second on a write that did
  // nothing would show the values before it. The integers run up to 2147483647, the largest a
  // 32-bit int holds.
  const Profile written[] = {
      {L"990001-01", 1, L"АТОЛ", 1, L"Штрих-М ФР-К", 2, L"МЕРА ВП 3-30"},
      // Beyond what the Windows-1251 code page holds, a character beyond the basic plane included.
      {L"990001-01", 0, L"Ω€✓ 日本", 1, L"\U0001D11E clef", 0, L"Ω€✓ 日本"},
      // Quotes and separators are values, never statement text.
      {L"990001-01", -5, L"O'Brien'); DELETE FROM RETAILHARDWAREPROFILE; --", 7, L"%_?", 2147483647, L""},
  };
  for (const Profile& p : written) {
    Save(p);
    EXPECT_EQ(LoadProfiles(p.id), std::vector<Profile>{p});
  }
  // Had the DELETE inside the name above run as a statement, these rows would be gone.
  EXPECT_EQ(LoadProfiles(L"680011").size(), 5u);
}

TEST_F(DatabaseTest, LongTextsCrossInPieces) {
  // Longer than one read and than a plain text parameter; pairs of UTF-16 units may straddle the pieces.
  struct Case {
    std::wstring text;
  } cases[] = {{std::wstring(5000, L'Ж')}, {[] {
                 std::wstring text = L"x";
                 // With 16-bit wchar_t each of these characters takes two units, 6001 in all. The
                 // leading x makes every pair start at an odd offset, so a piece with an even
                 // number of units ends inside a pair.
                 for (int i = 0; i < 3000; ++i) text += L"\U0001D11E";
                 return text;
               }()}};
  for (const Case& c : cases) {
    const std::wstring read = Scalar(query, L"SELECT CAST(? AS text) AS value", {c.text});
    EXPECT_EQ(read.size(), c.text.size());
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of characters.
    EXPECT_TRUE(read == c.text);
  }
}

TEST_F(DatabaseTest, TextColumnsReadAsIntegers) {
  struct Case {
    const wchar_t* text;
    int value;
    bool valid;
  } cases[] = {{L"42", 42, true},         {L" -7 ", -7, true}, {L"-2147483648", -2147483648, true},
               {L"2147483648", 0, false}, {L"12a", 0, false},  {L"", 0, false},
               {L"2.5", 0, false}};
  for (const Case& c : cases) {
    // The round before leaves its result open.
    query.Close();
    query.SetSQL(L"SELECT CAST(? AS varchar(20)) AS value");
    query.SetParameters({std::wstring(c.text)});
    query.Open();
    if (c.valid) {
      EXPECT_EQ(query.FieldAsInteger(L"value"), c.value) << Printable(c.text);
    } else {
      // The server only casts to varchar, so Open succeeds even for bad text and the refusal comes
      // from the field read. The limit is exact: -2147483648 is accepted, 2147483648 is one too
      // many, and empty text is an error rather than 0.
      EXPECT_THROW(query.FieldAsInteger(L"value"), Error) << Printable(c.text);
    }
  }
}

TEST_F(DatabaseTest, UpdateOfAnIdThatMatchesNothingPassesSilently) {
  EXPECT_NO_THROW(Save({L"no such profile", 1, L"x", 1, L"y", 1, L"z"}));
  // The save must not have inserted the missing row either.
  EXPECT_TRUE(LoadProfiles(L"no such profile").empty());
}

TEST_F(DatabaseTest, ExecSqlDiscardsRowsAndLeavesTheQueryUsable) {
  query.SetSQL(L"SELECT PROFILEID FROM RETAILHARDWAREPROFILE");
  query.SetParameters({});
  query.ExecSQL();
  // The table has rows, yet none is left to read after ExecSQL.
  EXPECT_TRUE(query.Eof());
  EXPECT_EQ(LoadProfiles(L"680011-02").size(), 1u);
}

TEST_F(DatabaseTest, ReplicationExportFailsWithTheServersMessage) {
  query.Close();
  query.SetSQL(L"replicaexport 0");
  query.SetParameters({});
  query.SetCommandTimeout(3000);
  try {
    query.ExecSQL();
    ADD_FAILURE() << "the server has no procedure replicaexport";
  } catch (const Error& e) {
    EXPECT_NE(e.Message().find(L"\"replicaexport\""), std::wstring::npos) << Printable(e.Message());
  }
  // A failed statement must cost neither the session nor the query object.
  EXPECT_TRUE(connection.Connected());
  EXPECT_EQ(LoadProfiles(L"680011").size(), 5u);
}

TEST_F(DatabaseTest, CommandTimeoutReachesTheServer) {
  query.SetSQL(L"SELECT pg_sleep(30) AS value");
  query.SetParameters({});
  // Far below the 30 seconds of sleep; without a limit Open would return a row and reach the
  // failure line.
  query.SetCommandTimeout(1);
  try {
    query.Open();
    ADD_FAILURE() << "the statement outlived its time-out";
  } catch (const Error& e) {
    EXPECT_NE(e.Message().find(L"timeout"), std::wstring::npos) << Printable(e.Message());
  }
}

TEST_F(DatabaseTest, ConnectFailuresCarryTheServersText) {
  struct Case {
    const char* what;
    std::wstring connectionString;
    std::wstring text;
  } cases[] = {
      {"wrong password", ConnectionString(stand.password + L"x", L"680011", stand.host),
       L"password authentication failed for user \"sa\""},
      {"unknown database", ConnectionString(stand.password, L"999999", stand.host),
       L"database \"DB999999\" does not exist"},
      // The server listens on 127.0.0.1 only: nothing answers at this port of 127.0.0.2. The driver words
      // this one itself, in the client's language, so only the address it names is checked.
      {"server down", ConnectionString(stand.password, L"680011", L"127.0.0.2"), L"\"127.0.0.2\""},
  };
  for (const Case& c : cases) {
    OdbcConnection failing;
    failing.SetConnectionString(c.connectionString);
    try {
      failing.Open();
      ADD_FAILURE() << c.what << ": connected";
    } catch (const Error& e) {
      EXPECT_NE(e.Message().find(c.text), std::wstring::npos) << c.what << ": " << Printable(e.Message());
      // The status line shows one line: no line break of the driver's at the end.
      EXPECT_TRUE(!e.Message().empty() && !IsMessageEndBlank(e.Message().back()))
          << c.what << ": " << Printable(e.Message());
    }
    EXPECT_FALSE(failing.Connected()) << c.what;
  }
}

TEST_F(DatabaseTest, PasswordWithSeparatorsAndQuotesLogsIn) {
  Session other;
  other.Open(ConnectionString(trickyPassword, L"680011", stand.host, trickyUser));
  other.query.SetSQL(L"SELECT CURRENT_USER AS value");
  other.query.SetParameters({});
  other.query.Open();
  ASSERT_FALSE(other.query.Eof());
  // The server is asked who logged in, so a connection string split at the wrong separator cannot
  // pass by logging in as someone else.
  EXPECT_EQ(other.query.FieldAsString(L"VALUE"), trickyUser);
}

TEST_F(DatabaseTest, QueryLeftOpenSurvivesDisconnectAndReconnect) {
  query.SetSQL(kProfileQuery);
  query.SetParameters({profiles::ProfileIdPattern(L"680011")});
  query.Open();
  ASSERT_FALSE(query.Eof());
  connection.Close();
  // Closing the connection takes the open result with it, although the query itself was not
  // closed.
  EXPECT_TRUE(query.Eof());
  EXPECT_NO_THROW(query.Close());
  EXPECT_THROW(query.Open(), Error);  // nothing to run it on
  connection.Open();
  EXPECT_EQ(LoadProfiles(L"680011").size(), 5u);
}

TEST_F(DatabaseTest, DestroyingAnOpenConnectionDisconnects) {
  std::wstring pid;
  {
    // The inner scope destroys the session while its query is still open; only the backend's pid
    // is carried out.
    Session probe;
    probe.Open(ConnectionString(stand.password, L"680011", stand.host));
    probe.query.SetSQL(L"SELECT pg_backend_pid() AS value");
    probe.query.SetParameters({});
    probe.query.Open();
    pid = probe.query.FieldAsString(L"value");
  }
  ASSERT_FALSE(pid.empty());
  const std::wstring count = L"SELECT COUNT(*) AS value FROM pg_stat_activity WHERE pid = CAST(? AS integer)";
  // Counted from the fixture's session. A backend can outlast its client by a moment, so a single
  // immediate count might still give 1.
  EXPECT_EQ(SettledScalar(query, count, {pid}, L"0"), L"0");
}

// Closing with a transaction left open in manual-commit mode keeps none of its work and ends the session.
// This stand's driver ends the transaction by itself on the goodbye; a driver that refuses instead is met
// by a rollback and a second goodbye (OdbcConnectionCloseTest, on a fake driver manager).
TEST_F(DatabaseTest, ClosingWithATransactionOpenKeepsNoneOfItsWorkAndEndsTheSession) {
  const std::wstring name =
      L"SELECT SCANNERDEVICENAME AS value FROM RETAILHARDWAREPROFILE WHERE PROFILEID = '990001-02'";
  // Read now rather than written as a constant, so the test holds whatever name the row has.
  const std::wstring before = Scalar(query, name);
  Session session;
  session.Open(ConnectionString(stand.password, L"680011", stand.host));
  // Must come before the UPDATE, which would otherwise be committed at once and survive the close.
  ASSERT_TRUE(
      SQL_SUCCEEDED(SQLSetConnectAttr(session.connection.Handle(), SQL_ATTR_AUTOCOMMIT,
                                      reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER)));
  const std::wstring pid = Scalar(session.query, L"SELECT CAST(pg_backend_pid() AS text) AS value");
  Exec(session.query,
       L"UPDATE RETAILHARDWAREPROFILE SET SCANNERDEVICENAME = 'uncommitted' WHERE PROFILEID = '990001-02'");
  EXPECT_NO_THROW(session.connection.Close());
  EXPECT_FALSE(session.connection.Connected());
  // Read from another session, which sees only committed work.
  EXPECT_EQ(Scalar(query, name), before);
  const std::wstring count = L"SELECT COUNT(*) AS value FROM pg_stat_activity WHERE pid = CAST(? AS integer)";
  EXPECT_EQ(SettledScalar(query, count, {pid}, L"0"), L"0");
  // The same object connects again without being given its connection string anew.
  session.connection.Open();
  EXPECT_TRUE(session.connection.Connected());
}

}  // namespace
}  // namespace kavel::odbc
