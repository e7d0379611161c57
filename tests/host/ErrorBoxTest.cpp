#include "app/ErrorBox.h"

#include <gtest/gtest.h>

namespace kavel {
namespace {

TEST(ErrorBoxText, AddsAFullStopOnlyAfterACharacterAboveIt) {
  struct Case {
    const wchar_t* message;
    const wchar_t* shown;
  };
  // Character codes decide: "," (0x2C) and "." (0x2E) get no full stop, "/" (0x2F) does. An empty
  // message stays empty.
  for (const Case& c :
       {Case{L"Unable to write to C:\\Kavel\\data.ini", L"Unable to write to C:\\Kavel\\data.ini."},
        Case{L"Done.", L"Done."}, Case{L"ends in a blank ", L"ends in a blank "},
        Case{L"ends in a digit 7", L"ends in a digit 7."}, Case{L"Ошибка", L"Ошибка."},
        Case{L"comma,", L"comma,"}, Case{L"slash/", L"slash/."}, Case{L"", L""}}) {
    EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message;
  }
}

TEST(ApplicationTitle, IsTheExecutableNameWithoutFolderAndExtension) {
  EXPECT_EQ(ApplicationTitle(L"C:\\Tools\\Kavel\\Kavel.exe"), L"Kavel");
  EXPECT_EQ(ApplicationTitle(L"D:Kavel.exe"), L"Kavel");
  EXPECT_EQ(ApplicationTitle(L"C:\\a.b\\kavel"), L"kavel");
  EXPECT_EQ(ApplicationTitle(L"C:/Tools/Kavel.exe"), L"Kavel");
}

}  // namespace
}  // namespace kavel
