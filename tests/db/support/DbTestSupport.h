#pragma once
// What the database tests share beyond the stand (DbStand.h): the profile rows read and written the way the
// profile table and the save button do, a session of its own beside the window's, and small statements.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Database.h"
#include "support/DbStand.h"

namespace kavel::odbc::testing_support {

inline constexpr char kNoTestDatabase[] =
    "No test database: run `tools/pg-test-server start` and `eval \"$(tools/pg-test-server env)\"` first (or "
    "use tools/db-tests).";

struct Profile {
  std::wstring id;
  int scanner;
  std::wstring scannerName;
  int fiscalPrinter;
  std::wstring fiscalPrinterName;
  int scale;
  std::wstring scaleName;

  bool operator==(const Profile&) const = default;
};

inline void PrintTo(const Profile& p, std::ostream* os) {
  *os << testing::PrintToString(p.id) << " " << p.scanner << " " << testing::PrintToString(p.scannerName)
      << " " << p.fiscalPrinter << " " << testing::PrintToString(p.fiscalPrinterName) << " " << p.scale << " "
      << testing::PrintToString(p.scaleName);
}

inline std::string Printable(const std::wstring& text) {
  return testing::PrintToString(text);
}

// The sample profiles of site 680011 (tools/sql/retail-hardware-profiles.sql), NULLs read as 0 and "".
inline std::vector<Profile> SiteProfiles() {
  return {
      {L"680011-01", 1, L"Honeywell Voyager 1450g", 1, L"АТОЛ 30Ф", 2, L"МЕРА ВП 3-30"},
      {L"680011-02", 1, L"Datalogic QuickScan QD2430", 1, L"АТОЛ 55Ф", 0, L""},
      {L"680011-03", 0, L"", 1, L"Штрих-М ФР-К", 1, L"CAS AP-1"},
      {L"680011-04", 0, L"", 0, L"", 0, L""},
      {L"680011-05", 1, L"Меркурий 2D", 0, L"", 3, L"Масса-К ВПМ"},
  };
}

inline std::vector<std::wstring> Ids(const std::vector<Profile>& profiles) {
  std::vector<std::wstring> ids;
  for (const Profile& p : profiles) ids.push_back(p.id);
  return ids;
}

// The profiles whose id contains the index, read as the profile table reads them, ordered by id.
inline std::vector<Profile> LoadProfiles(DbQuery& query, const std::wstring& index) {
  query.Close();
  query.SetSQL(kProfileQuery);
  query.SetParameters({profiles::ProfileIdPattern(index)});
  query.SetCommandTimeout(3000);
  query.Open();
  std::vector<Profile> profiles;
  while (!query.Eof()) {
    profiles.push_back({query.FieldAsString(L"PROFILEID"), query.FieldAsInteger(L"SCANNER"),
                        query.FieldAsString(L"SCANNERDEVICENAME"), query.FieldAsInteger(L"FISCALPRINTER"),
                        query.FieldAsString(L"FISCALPRINTERDEVICENAME"), query.FieldAsInteger(L"SCALE"),
                        query.FieldAsString(L"SCALEDEVICENAME")});
    query.Next();
  }
  query.Close();
  std::sort(profiles.begin(), profiles.end(), [](const Profile& a, const Profile& b) { return a.id < b.id; });
  return profiles;
}

// One row written the way the save button writes it.
inline void SaveProfile(DbQuery& query, const Profile& p) {
  query.Close();
  query.SetSQL(kProfileUpdate);
  query.SetParameters(
      {p.scanner, p.scannerName, p.fiscalPrinter, p.fiscalPrinterName, p.scale, p.scaleName, p.id});
  query.SetCommandTimeout(3000);
  query.ExecSQL();
}

// A session of its own on the server, to see what another session wrote.
struct Session {
  void Open(const std::wstring& connectionString) {
    connection.SetConnectionString(connectionString);
    connection.Open();
  }

  OdbcConnection connection;
  OdbcQuery query{connection};
};

// A statement that returns no rows.
inline void Exec(DbQuery& query, const std::wstring& statement) {
  query.Close();
  query.SetSQL(statement);
  query.SetParameters({});
  query.ExecSQL();
}

// The column "value" of the statement's first row.
inline std::wstring Scalar(DbQuery& query, const std::wstring& statement,
                           std::vector<DbValue> parameters = {}) {
  query.Close();
  query.SetSQL(statement);
  query.SetParameters(std::move(parameters));
  query.Open();
  EXPECT_FALSE(query.Eof()) << Printable(statement);
  std::wstring value = query.Eof() ? L"" : query.FieldAsString(L"value");
  query.Close();
  return value;
}

// The server ends a session's process shortly after the goodbye: the value is read again, with a pause on
// the server between reads, until it is the settled one or patience runs out. Returns the last value read.
inline std::wstring SettledScalar(DbQuery& query, const std::wstring& statement,
                                  const std::vector<DbValue>& parameters, const std::wstring& settled) {
  std::wstring value = Scalar(query, statement, parameters);
  for (int attempt = 0; attempt < 100 && value != settled; ++attempt) {
    Scalar(query, L"SELECT CAST(pg_sleep(0.05) AS text) AS value");
    value = Scalar(query, statement, parameters);
  }
  return value;
}

}  // namespace kavel::odbc::testing_support
