// The folder survey: what waits in the two transport folders, and the dates of the oldest and newest file.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/Unit1.h"
#include "transport/TimeText.h"
#include "transport/TransportFolders.h"

namespace kavel {

namespace {

struct Tracker {
  TimeValue value;
  std::wstring text;
};

std::wstring SummaryText(std::size_t files, std::size_t folders, const Tracker& earliest,
                         const Tracker& latest) {
  if (files == 0) {
    if (folders == 0) return L"Папка пуста";
    return std::to_wstring(folders) + L" папок без файлов";
  }
  return L"Всего файлов " + std::to_wstring(files) + L" в " + std::to_wstring(folders) + L" папках\n" +
         L"Самый ранний файл от " + earliest.text + L"\nСамый поздний файл от " + latest.text;
}

}  // namespace

void TForm1::CollectTree(const std::wstring& Path, std::vector<std::wstring>& Files,
                         std::vector<std::wstring>& Folders) {
  // Depth first, a folder's whole subtree where the folder is met, with one frame of this list per open
  // folder instead of one call per level: a tree thousands of levels deep needs no more stack than a flat
  // one.
  struct OpenFolder {
    std::wstring path;  // ends with a backslash
    std::vector<DirectoryEntry> entries;
    std::size_t next = 0;
  };
  std::vector<OpenFolder> open;
  const auto enter = [&](std::wstring path) {
    auto entries = ports_.fileSystem.ListFolder(path);
    open.push_back({std::move(path), entries ? std::move(*entries) : std::vector<DirectoryEntry>{}, 0});
  };
  enter(Path);
  while (!open.empty()) {
    OpenFolder& folder = open.back();
    if (folder.next == folder.entries.size()) {
      open.pop_back();
      // Once per folder, after its whole subtree: keeps the window painted during a long walk. Other
      // handlers may run nested here.
      ports_.toolkit.ProcessMessages();
      continue;
    }
    const DirectoryEntry& entry = folder.entries[folder.next++];
    if ((entry.attributes & kAttributeDirectory) == 0) {
      Files.push_back(folder.path + entry.name);
      continue;
    }
    if (entry.name == L"." || entry.name == L"..") continue;
    std::wstring inner = folder.path + entry.name;
    const bool link = (entry.attributes & kAttributeReparsePoint) != 0;
    Folders.push_back(inner);
    // A link to a folder counts as a folder but is never entered: its target may lie outside the transport
    // folders, where the clean-up must not delete anything, or above it, where the walk would never end.
    if (!link) enter(std::move(inner) + L"\\");
  }
}

std::wstring TForm1::FileTimeText(const std::wstring& Path) {
  const auto utc = ports_.fileSystem.LastWriteTimeUtc(Path);
  if (!utc) return L"0";
  return FormatTimeText(ports_.clock.UtcToLocal(*utc));
}

void TForm1::RefreshFolderSummary() {
  if (!ports_.fileSystem.DirectoryExists(ImportDir) || !ports_.fileSystem.DirectoryExists(ExportDir)) {
    Button1.Enabled = false;
    Button2.Enabled = false;
    Label4.Caption = L"Папка Import не найдена";
    Label5.Caption = L"Папка Export не найдена";
    return;
  }
  Button1.Enabled = true;
  Button2.Enabled = true;

  // Each run has lists of its own: a refresh that runs nested inside this one's walk must not touch them.
  std::vector<std::wstring> files;
  std::vector<std::wstring> folders;
  const std::pair<const std::wstring*, TLabel*> kFolders[] = {{&ImportDir, &Label4}, {&ExportDir, &Label5}};
  for (const auto& [folder, label] : kFolders) {
    Tracker earliest{ReadTimeText(L"31.12.2050 23:59"), L""};
    Tracker latest{ReadTimeText(L"01.01.2000 23:59"), L""};
    CollectTree(*folder, files, folders);
    for (const std::wstring& file : files) {
      std::wstring text = FileTimeText(file);
      const TimeValue value = ReadTimeText(text);
      if (value >= latest.value) latest = {value, text};
      if (value <= earliest.value) earliest = {value, std::move(text)};
    }
    label->Caption = SummaryText(files.size(), folders.size(), earliest, latest);
    files.clear();
    folders.clear();
  }
}

void TForm1::PageControl1Change(TObject* /*Sender*/) {
  RefreshFolderSummary();
}

}  // namespace kavel
