#include "fakes/FakeDatabase.h"

#include <functional>

namespace kavel::test {

namespace {
std::wstring Describe(const DbValue& value) {
  if (const int* number = std::get_if<int>(&value)) return std::to_wstring(*number);
  return L"'" + std::get<std::wstring>(value) + L"'";
}

bool StartsWith(const std::wstring& text, const std::wstring& word) {
  return text.size() >= word.size() && text.compare(0, word.size(), word) == 0;
}
}  // namespace

void FakeQuery::Record() {
  std::wstring entry = sql;
  for (const auto& value : parameters) entry += L" | " + Describe(value);
  executed.push_back(entry);
  log_.Add(L"sql " + entry);
  if (!connection_.open) throw Error(L"Operation is not allowed when the object is closed");
  if (failAt && failAt->first == static_cast<int>(executed.size())) throw Error(failAt->second);
}

bool FakeQuery::Like(const std::wstring& text, const std::wstring& pattern) {
  std::function<bool(size_t, size_t)> match = [&](size_t t, size_t p) -> bool {
    if (p == pattern.size()) return t == text.size();
    if (pattern[p] == L'%') return match(t, p + 1) || (t < text.size() && match(t + 1, p));
    if (t == text.size()) return false;
    return (pattern[p] == L'_' || pattern[p] == text[t]) && match(t + 1, p + 1);
  };
  return match(0, 0);
}

void FakeQuery::Open() {
  Record();
  if (!StartsWith(sql, L"SELECT")) throw Error(L"The statement returns no row set");
  const std::wstring pattern = parameters.empty() ? L"%" : std::get<std::wstring>(parameters.at(0));
  result_.clear();
  for (const auto& row : table) {
    if (row.id && Like(*row.id, pattern)) result_.push_back(row);
  }
  cursor_ = 0;
  rowSetOpen_ = true;
}

const ProfileRow& FakeQuery::Current() {
  if (!rowSetOpen_ || cursor_ >= result_.size()) throw Error(L"Either BOF or EOF is True");
  if (failAfterRows && cursor_ >= failAfterRows->first) throw Error(failAfterRows->second);
  return result_[cursor_];
}

int FakeQuery::FieldAsInteger(const std::wstring& name) {
  const ProfileRow& row = Current();
  const std::optional<int>* field = name == L"SCANNER"         ? &row.scanner
                                    : name == L"FISCALPRINTER" ? &row.fiscal
                                    : name == L"SCALE"         ? &row.scale
                                                               : nullptr;
  if (field == nullptr) throw Error(L"No integer field " + name);
  return field->value_or(0);
}

std::wstring FakeQuery::FieldAsString(const std::wstring& name) {
  const ProfileRow& row = Current();
  const std::optional<std::wstring>* field = name == L"PROFILEID"                 ? &row.id
                                             : name == L"SCANNERDEVICENAME"       ? &row.scannerName
                                             : name == L"FISCALPRINTERDEVICENAME" ? &row.fiscalName
                                             : name == L"SCALEDEVICENAME"         ? &row.scaleName
                                                                                  : nullptr;
  if (field == nullptr) throw Error(L"No text field " + name);
  return field->value_or(L"");
}

void FakeQuery::ExecSQL() {
  Record();
  if (!StartsWith(sql, L"UPDATE")) return;
  // SCANNER, SCANNERDEVICENAME, FISCALPRINTER, FISCALPRINTERDEVICENAME, SCALE, SCALEDEVICENAME, then
  // PROFILEID.
  if (parameters.size() != 7) throw Error(L"Wrong number of parameters");
  for (auto& row : table) {
    if (row.id != std::get<std::wstring>(parameters[6])) continue;
    row.scanner = std::get<int>(parameters[0]);
    row.scannerName = std::get<std::wstring>(parameters[1]);
    row.fiscal = std::get<int>(parameters[2]);
    row.fiscalName = std::get<std::wstring>(parameters[3]);
    row.scale = std::get<int>(parameters[4]);
    row.scaleName = std::get<std::wstring>(parameters[5]);
  }
}

}  // namespace kavel::test
