// The demo site's embedded database (tools/demo-database): the SQLite ODBC driver registered as "SQL Server"
// answers the connect button's string, whatever the server and password, and serves the profiles.
// Runs when KAVEL_DEMO_DIR names the demo folder and the working folder is that folder, as tools/db-tests
// does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/support/DbTestSupport.h"
#include "platform/Error.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcQuery.h"

namespace kavel::odbc {
namespace {

using namespace testing_support;

class DemoDatabaseTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!Setting("KAVEL_DEMO_DIR")) {
      GTEST_SKIP() << "No demo database: run `tools/demo-database <dir>`, then these tests in <dir> with "
                      "ODBCSYSINI=<dir> and KAVEL_DEMO_DIR=<dir> (tools/db-tests does).";
    }
    connection.SetConnectionString(ConnectionString(L"any password", L"680011", L"localhost"));
    connection.Open();
  }

  OdbcConnection connection;
  OdbcQuery query{connection};
};

TEST_F(DemoDatabaseTest, ServesTheSiteProfiles) {
  EXPECT_EQ(LoadProfiles(query, L"680011"), SiteProfiles());
}

TEST_F(DemoDatabaseTest, KeepsWhatIsSaved) {
  const Profile saved = {L"680011-04", 1, L"Ω€✓ 日本", 1, L"АТОЛ 30Ф", 2, L"\U0001D11E"};
  SaveProfile(query, saved);
  EXPECT_EQ(LoadProfiles(query, L"680011-04"), std::vector<Profile>{saved});
}

TEST_F(DemoDatabaseTest, ReplicationExportFailsWithTheDriversMessage) {
  query.SetSQL(L"replicaexport 0");
  query.SetParameters({});
  try {
    query.ExecSQL();
    ADD_FAILURE() << "the demo database has no procedure replicaexport";
  } catch (const Error& e) {
    EXPECT_NE(e.Message().find(L"replicaexport"), std::wstring::npos) << Printable(e.Message());
  }
  EXPECT_TRUE(connection.Connected());
}

}  // namespace
}  // namespace kavel::odbc
