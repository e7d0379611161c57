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

}  // namespace
}  // namespace kavel
