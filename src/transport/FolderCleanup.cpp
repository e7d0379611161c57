// Emptying the two transport folders, and opening either of them in the file manager.
#include <cstddef>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "transport/TransportFolders.h"

namespace kavel {

void TForm1::Button1Click(TObject* /*Sender*/) {
  std::vector<std::wstring> files;
  std::vector<std::wstring> folders;
  CollectTree(ImportDir, files, folders);
  // Where the import folder's entries end in each list: each entry is deleted only inside the folder whose
  // walk listed it.
  const std::size_t importFiles = files.size();
  const std::size_t importFolders = folders.size();
  CollectTree(ExportDir, files, folders);
  for (std::size_t i = 0; i < files.size(); ++i)
    ports_.fileSystem.DeleteFile(files[i], i < importFiles ? ImportDir : ExportDir);
  // The walk lists every folder before the folders inside it, so going backwards removes the innermost first
  // and a chain of folders without files goes in one click. A folder that still holds a file stays.
  for (std::size_t i = folders.size(); i-- > 0;)
    ports_.fileSystem.RemoveDirectory(folders[i], i < importFolders ? ImportDir : ExportDir);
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
