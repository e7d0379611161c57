#pragma once
// The private PostgreSQL of tools/pg-test-server as the database tests and the database benchmark reach it:
// its settings from the environment, the connect button's connection string and the profile statements (the
// product's own, never copies), and a window's world whose database is the real ODBC port. Free of the test
// framework, for the benchmark.
#include <cstdlib>
#include <optional>
#include <string>

#include "fakes/FakePlatform.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcQuery.h"
#include "profiles/ConnectionString.h"
#include "profiles/ProfileStatements.h"

namespace kavel::odbc::testing_support {

// The test stand's settings are plain ASCII, so a byte-wise widening is exact.
inline std::optional<std::wstring> Setting(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::wstring wide;
  for (const char* p = value; *p != '\0'; ++p) wide += static_cast<wchar_t>(static_cast<unsigned char>(*p));
  return wide;
}

// Where the test server listens and the password of its login "sa". The port reaches the driver through
// PGPORT, and the driver is the one ODBCSYSINI registers as "SQL Server".
struct Stand {
  std::wstring host;
  std::wstring port;
  std::wstring password;
};

// Nothing when the server's environment is not set.
inline std::optional<Stand> ReadStand() {
  auto host = Setting("PGHOST");
  auto port = Setting("PGPORT");
  auto password = Setting("KAVEL_DB_PASSWORD");
  if (!host || !port || !password || !Setting("ODBCSYSINI")) return std::nullopt;
  return Stand{*host, *port, *password};
}

// The connect button's own string, for the login sa or another one.
inline std::wstring ConnectionString(const std::wstring& password, const std::wstring& index,
                                     const std::wstring& server, const std::wstring& user = kDatabaseLogin) {
  return ComposeConnectionString(index, server, password, user);
}

// The profile table's and the save button's own statements.
inline constexpr const wchar_t* kProfileQuery = profiles::kSelectProfiles;
inline constexpr const wchar_t* kProfileUpdate = profiles::kUpdateProfile;

// The window's world with the real database; every other port is a fake that stays quiet. The toolkit is
// left to the one who builds the window.
struct RealDatabaseWorld {
  test::FakePlatform fakes;
  test::CallLog& log = fakes.log;
  OdbcConnection connection;
  OdbcQuery query{connection};

  Ports PortsWith(Toolkit& toolkit) { return fakes.ports.With(toolkit, connection, query); }
};

// The same world with the fake toolkit: the handlers run without a real window.
struct RealDatabasePlatform : RealDatabaseWorld {
  test::FakeToolkit& toolkit = fakes.toolkit;
  Ports ports = PortsWith(toolkit);
};

}  // namespace kavel::odbc::testing_support
