#pragma once
// A file tree in memory, addressed by full Windows paths. Folders are stored without a trailing backslash.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CallLog.h"
#include "platform/FileSystem.h"

namespace kavel::test {

class FakeFileSystem : public FileSystem {
 public:
  struct Node {
    bool folder = false;
    std::uint32_t attributes = 0;
    std::optional<CalendarTime> lastWriteUtc;  // nothing: the file cannot be opened without sharing
    bool undeletable = false;
    bool unlistable = false;
  };

  explicit FakeFileSystem(CallLog& log) : log_(log) {}

  void AddFolder(const std::wstring& path, std::uint32_t extraAttributes = 0) {
    nodes[Strip(path)] = Node{true, kAttributeDirectory | extraAttributes, std::nullopt, false, false};
  }
  void AddFile(const std::wstring& path, std::optional<CalendarTime> lastWriteUtc,
               std::uint32_t attributes = 0x20) {
    nodes[Strip(path)] = Node{false, attributes, lastWriteUtc, false, false};
  }
  bool Exists(const std::wstring& path) const { return nodes.count(Strip(path)) != 0; }

  bool DirectoryExists(const std::wstring& path) override {
    const auto found = nodes.find(Strip(path));
    return found != nodes.end() && found->second.folder;
  }
  std::optional<std::vector<DirectoryEntry>> ListFolder(const std::wstring& path) override {
    log_.Add(L"list " + path);
    const auto folder = nodes.find(Strip(path));
    if (folder == nodes.end() || !folder->second.folder || folder->second.unlistable) return std::nullopt;
    std::vector<DirectoryEntry> entries{{L".", kAttributeDirectory}, {L"..", kAttributeDirectory}};
    const std::wstring prefix = Strip(path) + L"\\";
    for (const auto& [p, node] : nodes) {
      if (p.size() > prefix.size() && p.compare(0, prefix.size(), prefix) == 0 &&
          p.find(L'\\', prefix.size()) == std::wstring::npos) {
        entries.push_back({p.substr(prefix.size()), node.attributes});
      }
    }
    return entries;
  }
  std::optional<CalendarTime> LastWriteTimeUtc(const std::wstring& path) override {
    const auto found = nodes.find(Strip(path));
    if (found == nodes.end() || found->second.folder) return std::nullopt;
    return found->second.lastWriteUtc;
  }
  bool DeleteFile(const std::wstring& path) override {
    log_.Add(L"delete " + path);
    const auto found = nodes.find(Strip(path));
    if (found == nodes.end() || found->second.folder || found->second.undeletable) return false;
    nodes.erase(found);
    return true;
  }
  bool RemoveDirectory(const std::wstring& path) override {
    log_.Add(L"rmdir " + path);
    const auto found = nodes.find(Strip(path));
    if (found == nodes.end() || !found->second.folder) return false;
    const std::wstring prefix = Strip(path) + L"\\";
    for (const auto& [p, node] : nodes) {
      if (p.compare(0, prefix.size(), prefix) == 0) return false;
    }
    nodes.erase(found);
    return true;
  }

  static std::wstring Strip(std::wstring path) {
    while (!path.empty() && path.back() == L'\\') path.pop_back();
    return path;
  }

  std::map<std::wstring, Node> nodes;

 private:
  CallLog& log_;
};

}  // namespace kavel::test
