#include <string>
#include <vector>

#include "support/FormFixture.h"
#include "support/ModelLog.h"
#include "transport/TransportFolders.h"

namespace kavel::test {
namespace {

const std::wstring kIn = ImportDir;
const std::wstring kOut = ExportDir;
// 09:00 in UTC; the labels show it as 12:00, because the fixture's clock is three hours ahead.
const CalendarTime kNoon{2021, 4, 5, 9, 0, 0, 0};

class FolderCleanupTest : public FormTest {
 protected:
  FolderCleanupTest() {
    fileSystem.AddFolder(kIn);
    fileSystem.AddFolder(kOut);
  }
  // The deletions and removals, in the order they were asked for.
  std::vector<std::wstring> Removals() const {
    // Leaves out the listings and messages, so that the tests compare the destructive calls alone.
    std::vector<std::wstring> removals;
    for (const auto& entry : log.entries) {
      if (entry.starts_with(L"delete ") || entry.starts_with(L"rmdir ")) removals.push_back(entry);
    }
    return removals;
  }
};

TEST_F(FolderCleanupTest, DeletesEveryFileThenRemovesFoldersDeepestFirst) {
  fileSystem.AddFile(kIn + L"a.dat", kNoon);
  fileSystem.AddFolder(kIn + L"sub");
  fileSystem.AddFile(kIn + L"sub\\b.dat", kNoon, 0x02 | 0x04);  // hidden and system
  fileSystem.AddFolder(kIn + L"chain");
  fileSystem.AddFolder(kIn + L"chain\\middle");
  fileSystem.AddFolder(kIn + L"chain\\middle\\inner");
  fileSystem.AddFolder(kOut + L"y");
  fileSystem.AddFile(kOut + L"y\\x.dat", kNoon);

  form.Button1Click(&form.Button1);

  // Files of both folders go first. The folders then follow in reverse of the order in which the
  // walk meets them: chain, chain\middle, chain\middle\inner, sub and y, turned around. That way a
  // folder's subfolders are gone before its own turn comes.
  EXPECT_EQ(Removals(), (std::vector<std::wstring>{
                            L"delete " + kIn + L"a.dat",
                            L"delete " + kIn + L"sub\\b.dat",
                            L"delete " + kOut + L"y\\x.dat",
                            L"rmdir " + kOut + L"y",
                            L"rmdir " + kIn + L"sub",
                            L"rmdir " + kIn + L"chain\\middle\\inner",
                            L"rmdir " + kIn + L"chain\\middle",
                            L"rmdir " + kIn + L"chain",
                        }));
  EXPECT_EQ(fileSystem.nodes.size(), 2u);  // the two transport folders themselves stay
  EXPECT_EQ(form.Label4.Caption.get(), L"Папка пуста");
  EXPECT_EQ(form.Label5.Caption.get(), L"Папка пуста");
}

TEST_F(FolderCleanupTest, AFileThatResistsKeepsItsFoldersAndIsStillDated) {
  fileSystem.AddFolder(kIn + L"keep");
  fileSystem.AddFolder(kIn + L"keep\\deep");
  fileSystem.AddFile(kIn + L"keep\\deep\\ro.dat", kNoon, 0x01);
  fileSystem.nodes[FakeFileSystem::Strip(kIn + L"keep\\deep\\ro.dat")].undeletable = true;
  fileSystem.AddFolder(kIn + L"keep\\empty");

  form.Button1Click(&form.Button1);

  EXPECT_TRUE(fileSystem.Exists(kIn + L"keep\\deep\\ro.dat"));
  EXPECT_FALSE(fileSystem.Exists(kIn + L"keep\\empty"));
  // Of the three folders, keep and keep\deep remain because the file is still inside; with that
  // file they give the 1 and the 2 of the summary.
  EXPECT_EQ(form.Label4.Caption.get(),
            L"Всего файлов 1 в 2 папках\nСамый ранний файл от 05.04.2021 12:00\nСамый поздний файл от "
            L"05.04.2021 12:00");
}

TEST_F(FolderCleanupTest, NothingBehindAFolderLinkIsTouched) {
  fileSystem.AddFolder(kOut + L"link", kAttributeReparsePoint);
  fileSystem.AddFile(kOut + L"link\\elsewhere.dat", kNoon);

  form.Button1Click(&form.Button1);

  EXPECT_TRUE(fileSystem.Exists(kOut + L"link\\elsewhere.dat"));
  // The link itself is removed like a folder, without a deletion for the file behind it.
  EXPECT_EQ(Removals(), (std::vector<std::wstring>{L"rmdir " + kOut + L"link"}));
}

// Someone who may write into a transport folder swaps a folder that the walk listed for a link to another
// place, between the walk and the deletes: the listed paths now lead there, and nothing there is touched.
TEST_F(FolderCleanupTest, AFolderSwappedForALinkAfterTheWalkLeadsNowhereOutside) {
  fileSystem.AddFolder(kIn + L"sub");
  fileSystem.AddFile(kIn + L"sub\\a.dat", kNoon);
  fileSystem.AddFolder(kIn + L"sub\\inner");
  const std::wstring elsewhere = L"C:\\Elsewhere";
  fileSystem.AddFolder(elsewhere);
  fileSystem.AddFile(elsewhere + L"\\a.dat", kNoon);
  fileSystem.AddFolder(elsewhere + L"\\inner");
  // Export is walked after the whole of Import.
  bool swapped = false;
  fileSystem.onList = [&](const std::wstring& path) {
    if (path != kOut || swapped) return;
    swapped = true;
    fileSystem.nodes.erase(kIn + L"sub\\a.dat");
    fileSystem.nodes.erase(kIn + L"sub\\inner");
    fileSystem.AddLink(kIn + L"sub", elsewhere);
  };

  form.Button1Click(&form.Button1);

  ASSERT_TRUE(swapped);
  EXPECT_TRUE(fileSystem.Exists(elsewhere + L"\\a.dat"));
  EXPECT_TRUE(fileSystem.Exists(elsewhere + L"\\inner"));
  // Asked for as before; the link itself, inside, goes as Windows removes a link opened as itself.
  EXPECT_EQ(Removals(),
            (std::vector<std::wstring>{L"delete " + kIn + L"sub\\a.dat", L"rmdir " + kIn + L"sub\\inner",
                                       L"rmdir " + kIn + L"sub"}));
  EXPECT_FALSE(fileSystem.Exists(kIn + L"sub"));
  EXPECT_EQ(form.Label4.Caption.get(), L"Папка пуста");
  EXPECT_EQ(form.StatusBar1.SimpleText.get(), L"");
}

TEST_F(FolderCleanupTest, EmptyFoldersAreWalkedImportFirstAndTheSummaryRefreshed) {
  // Adds the captions written to both labels to the same log, so that their place among the
  // listings can be checked.
  ModelLog modelLog(form, log, {&form.Label4, &form.Label5});
  form.Button1Click(&form.Button1);
  // The first two listings collect what to delete and find nothing. The other two belong to the
  // summary, which writes Label4 before it lists the export folder.
  EXPECT_EQ(log.entries, (std::vector<std::wstring>{L"list " + kIn, L"messages", L"list " + kOut, L"messages",
                                                    L"list " + kIn, L"messages", L"Label4 Папка пуста",
                                                    L"list " + kOut, L"messages", L"Label5 Папка пуста"}));
}

TEST_F(FolderCleanupTest, EveryPressOnALinkLabelOpensItsFolder) {
  fileSystem.nodes.clear();  // a missing folder is handed to the shell all the same
  // Neither the button nor the shift state matters: ssDouble marks the second press of a double
  // click, and it opens the folder too.
  for (const TMouseButton button : {TMouseButton::mbLeft, TMouseButton::mbRight, TMouseButton::mbMiddle}) {
    form.Label10MouseDown(&form.Label10, button, 0, 1, 1);
    form.Label11MouseDown(&form.Label11, button, ssDouble, 2, 2);
  }
  EXPECT_EQ(shell.opened, (std::vector<std::wstring>{kIn, kOut, kIn, kOut, kIn, kOut}));
}

}  // namespace
}  // namespace kavel::test
