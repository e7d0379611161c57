#pragma once
// What the database tests share: the stand's settings, the connect button's connection string, and the
// profile statements read and written the way the profile table and the save button do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Database.h"

namespace kavel::odbc::testing_support {

// The test stand's settings are plain ASCII, so a byte-wise widening is exact.
inline std::optional<std::wstring> Setting(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::wstring wide;
  for (const char* p = value; *p != '\0'; ++p) wide += static_cast<wchar_t>(static_cast<unsigned char>(*p));
  return wide;
}

// An OLE DB value, quoted when it holds a separator or a quote, the way the connect button puts it.
inline std::wstring OleDbValue(const std::wstring& value) {
  if (value.find_first_of(L";=\"'") == std::wstring::npos) return value;
  std::wstring quoted = L"\"";
  for (wchar_t c : value) {
    quoted += c;
    if (c == L'"') quoted += L'"';
  }
  return quoted + L'"';
}

inline std::wstring ConnectionString(const std::wstring& password, const std::wstring& index,
                                     const std::wstring& server, const std::wstring& user = L"sa") {
  return L"Provider=SQLOLEDB.1;Password=" + OleDbValue(password) + L";Persist Security Info=True;User ID=" +
         OleDbValue(user) + L";Initial Catalog=DB" + index + L";Data Source=" + OleDbValue(server) +
         L";Use Procedure for Prepare=1;Auto Translate=True;Packet Size=4096;Use Encryption for "
         L"Data=False;Tag "
         L"with column collation when possible=False";
}

inline const wchar_t* const kProfileQuery =
    L"SELECT PROFILEID, SCANNER, SCANNERDEVICENAME, FISCALPRINTER, FISCALPRINTERDEVICENAME, SCALE, "
    L"SCALEDEVICENAME FROM RETAILHARDWAREPROFILE WHERE PROFILEID LIKE ?";
inline const wchar_t* const kProfileUpdate =
    L"UPDATE RETAILHARDWAREPROFILE SET SCANNER = ?, SCANNERDEVICENAME = ?, FISCALPRINTER = ?, "
    L"FISCALPRINTERDEVICENAME = ?, SCALE = ?, SCALEDEVICENAME = ? WHERE PROFILEID = ?";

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

// The profiles whose id contains the index, read as the profile table reads them, ordered by id.
inline std::vector<Profile> LoadProfiles(DbQuery& query, const std::wstring& index) {
  query.Close();
  query.SetSQL(kProfileQuery);
  query.SetParameters({L"%" + index + L"%"});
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

}  // namespace kavel::odbc::testing_support
