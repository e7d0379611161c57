#pragma once
// A file tree in memory, addressed by full Windows paths. Folders are stored without a trailing backslash.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fakes/CallLog.h"
#include "platform/FileSystem.h"
#include "platform/LongPath.h"

namespace kavel::test {

// A moment for a fake file's time of change.
inline CalendarTime At(int year, int month, int day, int hour, int minute, int second = 0) {
  return {year, month, day, hour, minute, second, 0};
}

class FakeFileSystem : public FileSystem {
 public:
  struct Node {
    bool folder = false;
    std::uint32_t attributes = 0;
    std::optional<CalendarTime> lastWriteUtc;  // nothing: the file cannot be opened without sharing
    bool undeletable = false;
    bool unlistable = false;
    std::wstring linkTarget;  // a folder link that names another folder of the tree
  };

  explicit FakeFileSystem(CallLog& log) : log_(log) {}

  void AddFolder(const std::wstring& path, std::uint32_t extraAttributes = 0) {
    nodes[Strip(path)] = Node{true, kAttributeDirectory | extraAttributes, std::nullopt, false, false, {}};
  }
  void AddFile(const std::wstring& path, std::optional<CalendarTime> lastWriteUtc,
               std::uint32_t attributes = 0x20) {
    nodes[Strip(path)] = Node{false, attributes, lastWriteUtc, false, false, {}};
  }
  // A folder link to another folder of the tree, which need not exist (any more).
  void AddLink(const std::wstring& path, const std::wstring& target) {
    AddFolder(path, kAttributeReparsePoint);
    nodes[Strip(path)].linkTarget = Strip(target);
    linkPaths_.insert(Strip(path));
  }
  bool Exists(const std::wstring& path) const { return nodes.count(Strip(path)) != 0; }

  // As Windows does it: a link is followed to its target.
  bool DirectoryExists(const std::wstring& path) override {
    const auto found = nodes.find(Resolve(Strip(path)));
    return found != nodes.end() && found->second.folder;
  }
  std::optional<std::vector<DirectoryEntry>> ListFolder(const std::wstring& path) override {
    log_.Add(L"list " + path);
    if (onList) onList(path);
    const std::wstring listed = Resolve(Strip(path));
    const auto folder = nodes.find(listed);
    if (folder == nodes.end() || !folder->second.folder || folder->second.unlistable) return std::nullopt;
    std::vector<DirectoryEntry> entries{{L".", kAttributeDirectory}, {L"..", kAttributeDirectory}};
    // The paths inside the folder follow it in the map: its children, each followed by its own subtree,
    // which is passed over at once (a chain thousands of levels deep is listed in steps, not in a scan).
    const std::wstring prefix = listed + L"\\";
    for (auto it = nodes.lower_bound(prefix); it != nodes.end() && it->first.starts_with(prefix);) {
      const auto slash = it->first.find(L'\\', prefix.size());
      if (slash == std::wstring::npos) {
        entries.push_back({it->first.substr(prefix.size()), it->second.attributes});
        ++it;
      } else {
        it = nodes.lower_bound(it->first.substr(0, slash) + L"]");  // ']' follows the backslash
      }
    }
    return entries;
  }
  std::optional<CalendarTime> LastWriteTimeUtc(const std::wstring& path) override {
    const auto found = nodes.find(Resolve(Strip(path)));
    if (found == nodes.end() || found->second.folder) return std::nullopt;
    return found->second.lastWriteUtc;
  }
  // As Windows deletes by handle: the entry itself, every link on the way followed but a link at the end
  // not, and only when it then lies inside `within`.
  bool DeleteFile(const std::wstring& path, const std::wstring& within) override {
    log_.Add(L"delete " + path);
    const std::wstring entry = Opened(path);
    const auto found = nodes.find(entry);
    if (!Inside(entry, within) || found == nodes.end() || found->second.folder || found->second.undeletable)
      return false;
    nodes.erase(found);
    return true;
  }
  bool RemoveDirectory(const std::wstring& path, const std::wstring& within) override {
    log_.Add(L"rmdir " + path);
    const std::wstring entry = Opened(path);
    const auto found = nodes.find(entry);
    if (!Inside(entry, within) || found == nodes.end() || !found->second.folder) return false;
    const std::wstring prefix = entry + L"\\";
    for (const auto& [p, node] : nodes) {
      if (p.compare(0, prefix.size(), prefix) == 0) return false;
    }
    nodes.erase(found);
    return true;
  }

  // The entry that a path names itself: the links on the way followed, a link at its end not.
  std::wstring Opened(const std::wstring& path) const {
    std::wstring stripped = Strip(path);
    const auto slash = stripped.rfind(L'\\');
    if (slash == std::wstring::npos) return stripped;
    return Resolve(stripped.substr(0, slash)) + stripped.substr(slash);
  }
  bool Inside(const std::wstring& entry, const std::wstring& within) const {
    return LiesInside(entry, Resolve(Strip(within)));
  }

  // The path with every link on it followed to its target, as Windows follows them.
  std::wstring Resolve(std::wstring path) const {
    for (int hops = 0; hops < 32; ++hops) {
      bool followed = false;
      for (const std::wstring& link : linkPaths_) {
        const auto found = nodes.find(link);
        if (found == nodes.end() || found->second.linkTarget.empty() || !path.starts_with(link)) continue;
        if (path.size() == link.size() || path[link.size()] == L'\\') {
          path = found->second.linkTarget + path.substr(link.size());
          followed = true;
          break;
        }
      }
      if (!followed) break;
    }
    return path;
  }

  static std::wstring Strip(std::wstring path) {
    while (!path.empty() && path.back() == L'\\') path.pop_back();
    return path;
  }

  std::map<std::wstring, Node> nodes;
  // Called with every path listed.
  std::function<void(const std::wstring&)> onList;

 private:
  CallLog& log_;
  std::set<std::wstring> linkPaths_;  // where AddLink made links; the nodes say whether they still are
};

}  // namespace kavel::test
