#include "profiles/ConnectionString.h"

#include "platform/Blanks.h"

namespace kavel {

namespace {
// After "Key=", a reader takes the value up to the next ";" and drops the blanks at its edges. A "=" right
// behind the key's own would make "==", which stands for "=" inside a key, and a quote as the first
// character after blanks opens a quoted value.
bool ReadsBackUnquoted(const std::wstring& value) {
  if (value.find(L';') != std::wstring::npos) return false;
  if (!value.empty() && value.front() == L'=') return false;
  for (const wchar_t c : value) {
    if (IsConnectionStringBlank(c)) continue;
    return c != L'"' && c != L'\'';
  }
  return true;
}
}  // namespace

std::wstring IntendedConnectionValue(const std::wstring& typed) {
  return TrimBlanks(typed, IsConnectionStringBlank);
}

std::wstring QuoteConnectionValue(const std::wstring& value) {
  if (ReadsBackUnquoted(value)) return value;
  const std::wstring intended = IntendedConnectionValue(value);
  const bool hasDouble = intended.find(L'"') != std::wstring::npos;
  const bool hasSingle = intended.find(L'\'') != std::wstring::npos;
  if (hasDouble && !hasSingle) return L"'" + intended + L"'";
  std::wstring quoted = L"\"";
  for (const wchar_t c : intended) {
    quoted += c;
    if (c == L'"') quoted += c;
  }
  return quoted + L"\"";
}

std::wstring ComposeConnectionString(const std::wstring& index, const std::wstring& server,
                                     const std::wstring& password, const std::wstring& login) {
  return L"Provider=SQLOLEDB.1;Password=" + QuoteConnectionValue(password) +
         L";Persist Security Info=True;User ID=" + QuoteConnectionValue(login) + L";Initial Catalog=" +
         QuoteConnectionValue(L"DB" + index) + L";Data Source=" + QuoteConnectionValue(server) +
         L";Use Procedure for Prepare=1;Auto Translate=True;Packet Size=4096;Use Encryption for Data=False;"
         L"Tag with column collation when possible=False";
}

}  // namespace kavel
