// Emptying the two transport folders, and opening either of them in the file manager.
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "transport/TransportFolders.h"

namespace kavel {

void TForm1::Button1Click(TObject* /*Sender*/) {
  std::vector<std::wstring> files;
  std::vector<std::wstring> folders;
  CollectTree(ImportDir, files, folders);
  CollectTree(ExportDir, files, folders);
  for (const std::wstring& file : files) ports_.fileSystem.DeleteFile(file);
  // The walk lists every folder before the folders inside it, so going backwards removes the innermost first
  // and a chain of folders without files goes in one click. A folder that still holds a file stays.
  for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
    ports_.fileSystem.RemoveDirectory(*folder);
  RefreshFolderSummary();
}

void TForm1::Label10MouseDown(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/, int /*X*/,
                              int /*Y*/) {
  ports_.shell.OpenFolder(ImportDir);
}

void TForm1::Label11MouseDown(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/, int /*X*/,
                              int /*Y*/) {
  ports_.shell.OpenFolder(ExportDir);
}

}  // namespace kavel
