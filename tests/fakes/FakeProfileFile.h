#pragma once
// An INI file in memory: section and key names match without regard to case, keys keep their order.
#include <algorithm>
#include <cwctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fakes/CallLog.h"
#include "platform/ProfileFile.h"

namespace kavel::test {

class FakeProfileFile : public ProfileFile {
 public:
  explicit FakeProfileFile(CallLog& log) : log_(log) {}

  std::wstring ReadString(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                          const std::wstring& defaultValue) override {
    lastPath = path;
    const auto value = Find(section, key);
    return value ? *value : defaultValue;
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
    Set(section, key, value);
    return true;
  }
  void Flush(const std::wstring& path) override {
    lastPath = path;
    log_.Add(L"flush");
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

  static std::wstring Lower(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
  }

  std::map<std::wstring, std::vector<std::pair<std::wstring, std::wstring>>> sections;
  std::set<std::wstring> failingKeys;  // lower case; writing them fails
  std::wstring lastPath;

 private:
  CallLog& log_;
};

}  // namespace kavel::test
