#pragma once
// An INI file in memory: section and key names match without regard to case, keys keep their order, and a
// value is read as the profile functions read it (no blanks at its edges, no quotes enclosing it whole). Its
// draft is the other file that it knows: from CopyToDraft on, every call works on the draft, until it takes
// the file's place or is removed. With latin1CodePage, the file is kept in a code page of the characters up
// to U+00FF: each other character is written, and read, as '?'.
#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fakes/CallLog.h"
#include "fakes/TextProfileFile.h"
#include "platform/ProfileFile.h"

namespace kavel::test {

class FakeProfileFile : public ProfileFile {
 public:
  explicit FakeProfileFile(CallLog& log) : log_(log) {}

  std::wstring ReadString(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                          const std::wstring& defaultValue) override {
    lastPath = path;
    const auto value = Find(section, key);
    return value ? AsRead(*value) : defaultValue;
  }
  // No value is cut here.
  std::wstring ReadWholeString(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                               const std::wstring& defaultValue) override {
    return ReadString(path, section, key, defaultValue);
  }
  bool WriteString(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                   const std::wstring& value) override {
    lastPath = path;
    log_.Add(L"write " + key);
    if (failingKeys.count(Lower(key)) != 0) return false;
    // What a full disk does under Wine: the write reports success, and the key is not in the file.
    if (lostKeys.count(Lower(key)) == 0) Set(section, key, AsStored(path, value));
    return true;
  }
  void Flush(const std::wstring& path) override {
    lastPath = path;
    log_.Add(L"flush");
  }
  std::wstring AsStored(const std::wstring& /*path*/, const std::wstring& value) override {
    std::wstring stored = value;
    if (latin1CodePage) {
      for (wchar_t& c : stored) {
        if (static_cast<std::uint32_t>(c) > 0xFF) c = L'?';
      }
    }
    return stored;
  }
  bool CopyToDraft(const std::wstring& path, const std::wstring& draft) override {
    lastPath = path;
    log_.Add(L"copy");
    if (failCopy) return false;
    draftPath = draft;
    committed_ = sections;
    return true;
  }
  bool ReplaceWithDraft(const std::wstring& path, const std::wstring& draft) override {
    lastPath = path;
    log_.Add(L"replace");
    if (failReplace || draft != draftPath || !committed_) return false;
    committed_.reset();
    return true;
  }
  void RemoveDraft(const std::wstring& draft) override {
    log_.Add(L"remove draft");
    if (draft == draftPath && committed_) sections = *committed_;
    committed_.reset();
  }

  void Set(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    auto& entries = sections[Lower(section)];
    for (auto& [k, v] : entries) {
      if (Lower(k) == Lower(key)) {
        v = value;
        return;
      }
    }
    entries.emplace_back(key, value);
  }
  std::optional<std::wstring> Find(const std::wstring& section, const std::wstring& key) const {
    const auto found = sections.find(Lower(section));
    if (found == sections.end()) return std::nullopt;
    for (const auto& [k, v] : found->second) {
      if (Lower(k) == Lower(key)) return v;
    }
    return std::nullopt;
  }

  static std::wstring AsRead(const std::wstring& raw) {
    std::size_t b = 0;
    std::size_t e = raw.size();
    while (b < e && TextProfileFile::IsBlank(raw[b])) ++b;
    while (e > b && TextProfileFile::IsBlank(raw[e - 1])) --e;
    std::wstring value = raw.substr(b, e - b);
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return value;
  }

  static std::wstring Lower(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
  }

  using Sections = std::map<std::wstring, std::vector<std::pair<std::wstring, std::wstring>>>;
  Sections sections;
  std::set<std::wstring> failingKeys;  // lower case; writing them fails
  std::set<std::wstring> lostKeys;     // lower case; writing them reports success and writes nothing
  bool latin1CodePage = false;
  bool failCopy = false;
  bool failReplace = false;
  std::wstring lastPath;
  std::wstring draftPath;  // of the last draft made

 private:
  CallLog& log_;
  std::optional<Sections> committed_;  // the file while a draft is open
};

}  // namespace kavel::test
