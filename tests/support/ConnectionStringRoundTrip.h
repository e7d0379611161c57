#pragma once
// The round trip that every connect makes with the connection bar's texts: composed into the provider's
// string, read back and translated into the ODBC string for the driver. Whatever the index, server and
// password hold, the ODBC string must name exactly one driver, server, database, login and password, each
// holding its intended value. Free of the test framework, so that fuzz targets assert it too.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "profiles/ConnectionString.h"

namespace kavel::test {

struct OdbcAttribute {
  std::wstring key;
  std::wstring value;
  bool operator==(const OdbcAttribute&) const = default;
};

// Reads "KEY=value;KEY={value};..." as an ODBC driver does: a value that starts with "{" runs to its closing
// brace, "}}" inside standing for "}", and must be followed by ";" or the end; any other value runs to the
// next ";". Nothing when the string does not follow that syntax.
inline std::optional<std::vector<OdbcAttribute>> ReadOdbcConnectionString(const std::wstring& text) {
  std::vector<OdbcAttribute> attributes;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const std::size_t equals = text.find(L'=', i);
    if (equals == std::wstring::npos || text.find(L';', i) < equals) return std::nullopt;
    OdbcAttribute attribute{text.substr(i, equals - i), {}};
    i = equals + 1;
    if (i < n && text[i] == L'{') {
      for (++i;; ++i) {
        if (i == n) return std::nullopt;
        if (text[i] == L'}') {
          if (i + 1 < n && text[i + 1] == L'}') {
            attribute.value += L'}';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        attribute.value += text[i];
      }
      if (i < n && text[i] != L';') return std::nullopt;
    } else {
      const std::size_t end = std::min(text.find(L';', i), n);
      attribute.value = text.substr(i, end - i);
      i = end;
    }
    if (i < n) ++i;  // the ";"
    attributes.push_back(std::move(attribute));
  }
  return attributes;
}

// What is wrong with an OLE DB style string composed from these texts, or nothing when its ODBC translation
// holds the intended values and nothing else.
inline std::optional<std::wstring> CheckComposedConnectionString(const std::wstring& composed,
                                                                 const std::wstring& index,
                                                                 const std::wstring& server,
                                                                 const std::wstring& password) {
  std::wstring odbcString;
  try {
    odbcString = odbc::ToOdbcConnectionString(composed);
  } catch (const Error& e) {
    return L"the composed string cannot be read: " + e.Message();
  }
  const auto read = ReadOdbcConnectionString(odbcString);
  if (!read) return L"the ODBC string cannot be read: " + odbcString;
  const std::vector<OdbcAttribute> expected{
      {L"DRIVER", L"SQL Server"},
      {L"SERVER", IntendedConnectionValue(server)},
      {L"DATABASE", IntendedConnectionValue(L"DB" + index)},
      {L"UID", kDatabaseLogin},
      {L"PWD", IntendedConnectionValue(password)},
      {L"AutoTranslate", L"yes"},
      {L"Encrypt", L"no"},
  };
  if (*read != expected) return L"the ODBC string holds other settings than intended: " + odbcString;
  return std::nullopt;
}

// The property for the connect button's own composition.
inline std::optional<std::wstring> CheckConnectionStringRoundTrip(const std::wstring& index,
                                                                  const std::wstring& server,
                                                                  const std::wstring& password) {
  return CheckComposedConnectionString(ComposeConnectionString(index, server, password), index, server,
                                       password);
}

}  // namespace kavel::test
