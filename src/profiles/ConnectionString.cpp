#include "ConnectionString.h"

namespace kavel {

namespace {
bool IsBlank(wchar_t c) {
  return c <= L' ';
}

bool NeedsQuotes(const std::wstring& value) {
  if (value.empty()) return false;
  if (value.find_first_of(L";\"'") != std::wstring::npos) return true;
  return IsBlank(value.front()) || IsBlank(value.back()) || value.front() == L'{';
}
}  // namespace

std::wstring QuoteConnectionValue(const std::wstring& value) {
  if (!NeedsQuotes(value)) return value;
  const bool hasDouble = value.find(L'"') != std::wstring::npos;
  const bool hasSingle = value.find(L'\'') != std::wstring::npos;
  if (hasDouble && !hasSingle) return L"'" + value + L"'";
  std::wstring quoted = L"\"";
  for (const wchar_t c : value) {
    quoted += c;
    if (c == L'"') quoted += c;
  }
  return quoted + L"\"";
}

std::wstring ComposeConnectionString(const std::wstring& index, const std::wstring& server,
                                     const std::wstring& password) {
  return L"Provider=SQLOLEDB.1;Password=" + QuoteConnectionValue(password) +
         L";Persist Security Info=True;User ID=sa;Initial Catalog=" + QuoteConnectionValue(L"DB" + index) +
         L";Data Source=" + QuoteConnectionValue(server) +
         L";Use Procedure for Prepare=1;Auto Translate=True;Packet Size=4096;Use Encryption for Data=False;"
         L"Tag with column collation when possible=False";
}

}  // namespace kavel
