/*
 * Turns an OLE DB style connection string into one for the ODBC driver. The parser first splits
 * the text into key and value pairs in the order written, or raises an Error when the form is
 * broken. The translation then picks out the keys it knows, drops the others and writes the result
 * in a fixed order. Nothing is kept between calls.
 */
#include "platform/odbc/OdbcConnectionString.h"

#include <optional>

#include "platform/AsciiCase.h"
#include "platform/Blanks.h"
#include "platform/Error.h"

namespace kavel::odbc {
namespace {

[[noreturn]] void MalformedString() {
  // The provider's own wording for this failure.
  throw Error(
      L"Format of the initialization string is not valid: "
      L"it must be Key=Value pairs separated by semicolons.");
}

// Any other text, the empty one included, gives nothing, and addFlag then leaves the keyword out
// of the result.
std::optional<bool> ParseBoolean(const std::wstring& value) {
  for (const wchar_t* yes : {L"True", L"Yes", L"1", L"-1"})
    if (SameIgnoringAsciiCase(value, yes)) return true;
  for (const wchar_t* no : {L"False", L"No", L"0"})
    if (SameIgnoringAsciiCase(value, no)) return false;
  return std::nullopt;
}

// Braces keep a separator or an edge blank part of the value: "a;b}c" becomes "{a;b}}c}", its
// closing brace doubled so that it does not end the value early. An empty value stays bare.
std::wstring OdbcValue(const std::wstring& value) {
  const bool needsBraces =
      value.find_first_of(L";{}=") != std::wstring::npos ||
      (!value.empty() && (IsConnectionStringBlank(value.front()) || IsConnectionStringBlank(value.back())));
  if (!needsBraces) return value;
  std::wstring braced = L"{";
  for (wchar_t c : value) {
    braced += c;
    if (c == L'}') braced += L'}';
  }
  return braced + L'}';
}

}  // namespace

// One index walks the text once, and each step leaves it on the first character the next step has
// to read. An empty text, or one of blanks and semicolons only, gives an empty list.
std::vector<ConnectionSetting> ParseOleDbConnectionString(const std::wstring& text) {
  std::vector<ConnectionSetting> settings;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    while (i < n && (IsConnectionStringBlank(text[i]) || text[i] == L';')) ++i;
    if (i == n) break;

    std::wstring key;
    for (;; ++i) {
      // A key needs its equals sign before the next semicolon: "Server;Database=x" is refused.
      if (i == n || text[i] == L';') MalformedString();
      if (text[i] == L'=') {
        // A doubled sign belongs to the key: "a==b=c" gives the key "a=b" and the value "c". So
        // "a==b" alone has no sign that ends its key and is refused.
        if (i + 1 < n && text[i + 1] == L'=') {
          key += L'=';
          ++i;
          continue;
        }
        break;
      }
      key += text[i];
    }
    ++i;  // the '=' that ends the key
    key = TrimBlanks(key, IsConnectionStringBlank);
    if (key.empty()) MalformedString();

    while (i < n && IsConnectionStringBlank(text[i])) ++i;
    std::wstring value;
    if (i < n && (text[i] == L'"' || text[i] == L'\'')) {
      const wchar_t quote = text[i++];
      for (;; ++i) {
        if (i == n) MalformedString();
        if (text[i] == quote) {
          // A doubled quote stands for one: 'it''s' reads as it's. The other kind of quote is an
          // ordinary character here.
          if (i + 1 < n && text[i + 1] == quote) {
            value += quote;
            ++i;
            continue;
          }
          ++i;
          break;
        }
        value += text[i];
      }
      while (i < n && IsConnectionStringBlank(text[i])) ++i;
      // After the closing quote only blanks may come before the semicolon or the end.
      if (i < n && text[i] != L';') MalformedString();
    } else {
      while (i < n && text[i] != L';') value += text[i++];
      // Equals signs and quotes further inside an unquoted value are kept as they are; "PWD="
      // gives an empty value.
      value = TrimBlanks(value, IsConnectionStringBlank);
    }
    settings.push_back({std::move(key), std::move(value)});
  }
  return settings;
}

// For example, "Data Source=srv;Integrated Security=SSPI" becomes "DRIVER={SQL
// Server};SERVER=srv;Trusted_Connection=yes".
std::wstring ToOdbcConnectionString(const std::wstring& oleDbConnectionString) {
  std::optional<std::wstring> server, database, user, password;
  std::optional<bool> autoTranslate, encrypt, trusted;
  // A key given twice counts with its last value.
  for (const ConnectionSetting& s : ParseOleDbConnectionString(oleDbConnectionString)) {
    if (SameIgnoringAsciiCase(s.key, L"Data Source") || SameIgnoringAsciiCase(s.key, L"Server")) {
      server = s.value;
    } else if (SameIgnoringAsciiCase(s.key, L"Initial Catalog") ||
               SameIgnoringAsciiCase(s.key, L"Database")) {
      database = s.value;
    } else if (SameIgnoringAsciiCase(s.key, L"User ID") || SameIgnoringAsciiCase(s.key, L"UID")) {
      user = s.value;
    } else if (SameIgnoringAsciiCase(s.key, L"Password") || SameIgnoringAsciiCase(s.key, L"PWD")) {
      password = s.value;
    } else if (SameIgnoringAsciiCase(s.key, L"Auto Translate")) {
      autoTranslate = ParseBoolean(s.value);
    } else if (SameIgnoringAsciiCase(s.key, L"Use Encryption for Data")) {
      encrypt = ParseBoolean(s.value);
    } else if (SameIgnoringAsciiCase(s.key, L"Integrated Security")) {
      trusted = SameIgnoringAsciiCase(s.value, L"SSPI") ? std::optional<bool>(true) : ParseBoolean(s.value);
    }
    // Provider, Persist Security Info, Use Procedure for Prepare, Packet Size, Tag with column collation and
    // whatever else only the OLE DB provider knows have no keyword in the ODBC driver.
  }

  std::wstring result = L"DRIVER={SQL Server}";
  auto add = [&result](const wchar_t* key, const std::optional<std::wstring>& value) {
    // A key that was given with an empty value is still written, as "UID="; only an absent key is
    // left out.
    if (value) result += L';' + std::wstring(key) + L'=' + OdbcValue(*value);
  };
  auto addFlag = [&result](const wchar_t* key, std::optional<bool> value) {
    if (value) result += L';' + std::wstring(key) + (*value ? L"=yes" : L"=no");
  };
  add(L"SERVER", server);
  add(L"DATABASE", database);
  add(L"UID", user);
  add(L"PWD", password);
  addFlag(L"Trusted_Connection", trusted);
  addFlag(L"AutoTranslate", autoTranslate);
  addFlag(L"Encrypt", encrypt);
  return result;
}

}  // namespace kavel::odbc
