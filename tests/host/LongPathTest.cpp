// The path form that the file-system port hands to Windows: the long form, at any length.
#include "platform/LongPath.h"

#include <gtest/gtest.h>

#include <string>

namespace kavel {
namespace {

TEST(ToLongPath, GivesTheFormWindowsTakesAtAnyLength) {
  struct Case {
    std::wstring path, handed;
  };
  const std::wstring deep = L"C:\\ZIZU\\Import\\" + std::wstring(300, L'a') + L"\\f.dat";
  const Case cases[] = {
      {L"C:\\ZIZU\\Import\\", L"\\\\?\\C:\\ZIZU\\Import\\"},
      {L"C:\\ZIZU\\Import\\a\\f.dat", L"\\\\?\\C:\\ZIZU\\Import\\a\\f.dat"},
      {L"C:\\", L"\\\\?\\C:\\"},
      {deep, L"\\\\?\\" + deep},
      // What Windows would clean in an ordinary path, the long form takes literally: cleaned here.
      {L"d:/ZIZU/Export/x", L"\\\\?\\d:\\ZIZU\\Export\\x"},
      {L"C:\\ZIZU\\\\Import\\.\\a\\..\\b", L"\\\\?\\C:\\ZIZU\\Import\\b"},
      {L"C:\\..\\..\\x", L"\\\\?\\C:\\x"},
      // Names are otherwise kept: a trailing dot or blank is part of a name that only this form reaches.
      {L"C:\\ZIZU\\Import\\name. \\f.", L"\\\\?\\C:\\ZIZU\\Import\\name. \\f."},
      // A network path: server and share stay, ".." cannot climb above them.
      {L"\\\\server\\share\\ZIZU\\Import\\", L"\\\\?\\UNC\\server\\share\\ZIZU\\Import\\"},
      {L"\\\\server\\share", L"\\\\?\\UNC\\server\\share"},
      {L"//server/share/../../x", L"\\\\?\\UNC\\server\\share\\x"},
      // Already long, or a device: as they are.
      {L"\\\\?\\C:\\ZIZU\\Import\\", L"\\\\?\\C:\\ZIZU\\Import\\"},
      {L"\\\\?\\UNC\\server\\share\\a", L"\\\\?\\UNC\\server\\share\\a"},
      {L"\\\\.\\pipe\\x", L"\\\\.\\pipe\\x"},
      // The same written with slashes: the long form, not a network path of a server named "?" or ".".
      {L"//?/C:/ZIZU/Import/", L"\\\\?\\C:\\ZIZU\\Import\\"},
      {L"//?/UNC/server/share/a", L"\\\\?\\UNC\\server\\share\\a"},
      {L"//./pipe/x", L"\\\\.\\pipe\\x"},
      // Relative to the current folder or drive: only the ordinary form means that.
      {L"data.ini", L"data.ini"},
      {L"C:data.ini", L"C:data.ini"},
      {L"\\ZIZU\\Import\\", L"\\ZIZU\\Import\\"},
      {L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(ToLongPath(c.path), c.handed) << testing::PrintToString(c.path);
}

// What the clean-up asks before it deletes an entry: does its final path lie below the transport folder's?
TEST(LiesInside, OnlyWhatLiesBelowTheFolder) {
  struct Case {
    std::wstring path, folder;
    bool inside;
  };
  const std::wstring import = L"\\\\?\\C:\\ZIZU\\Import";
  const Case cases[] = {
      {import + L"\\a.dat", import, true},
      {import + L"\\sub\\deep\\b.dat", import, true},
      {import + L"\\a.dat", import + L"\\", true},  // the folder with its trailing backslash
      {L"\\\\?\\C:\\a.dat", L"\\\\?\\C:\\", true},  // a drive's root ends with one anyway
      {import, import, false},                      // the folder itself
      {import + L"\\", import, false},
      {L"\\\\?\\C:\\ZIZU\\Import2\\a.dat", import, false},  // a sibling whose name begins alike
      {L"\\\\?\\C:\\ZIZU\\Outside\\a.dat", import, false},  // where a link swapped in leads
      {L"\\\\?\\C:\\ZIZU", import, false},
      {L"", import, false},
      // Paths from a volume's root, as the file system names them: the root itself is a lone backslash.
      {L"\\ZIZU\\Import\\a.dat", L"\\ZIZU\\Import", true},
      {L"\\ZIZU\\Import2", L"\\ZIZU\\Import", false},
      {L"\\a.dat", L"\\", true},
      {L"\\", L"\\", false},
      {L"\\\\?\\c:\\zizu\\import\\a.dat", import, false},  // another spelling: left where it is
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LiesInside(c.path, c.folder), c.inside)
        << testing::PrintToString(c.path) << " in " << testing::PrintToString(c.folder);
  }
}

}  // namespace
}  // namespace kavel
