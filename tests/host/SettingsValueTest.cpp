// Values that the reading rules of the settings file would change (blanks at an edge, quotes around the
// whole value) are written so that the next start reads them back unchanged; all others as they are.
#include <gtest/gtest.h>

#include "fakes/TextProfileFile.h"
#include "support/FormFixture.h"

namespace kavel::test {
namespace {

struct WrittenValue {
  const wchar_t* value;
  const wchar_t* written;
};

class SettingsValueTest : public FormTest, public ::testing::WithParamInterface<WrittenValue> {};

TEST_P(SettingsValueTest, IsWrittenSoThatTheNextStartReadsItBack) {
  const WrittenValue& c = GetParam();
  form.FormCreate(&form);
  form.ServerEdit.Text = c.value;
  form.ScalesList = c.value;
  bool canClose = true;
  form.FormCloseQuery(&form, canClose);
  EXPECT_EQ(profileFile.Find(L"general", L"Server"), std::wstring(c.written));
  EXPECT_EQ(profileFile.Find(L"general", L"Scales"), std::wstring(c.written));

  TextProfileFile file(L"[general]\r\nServer=" + std::wstring(c.written) + L"\r\n");
  EXPECT_EQ(file.ReadString(L"data.ini", L"general", L"Server", L"<absent>"), c.value);
}

INSTANTIATE_TEST_SUITE_P(Values, SettingsValueTest,
                         ::testing::Values(WrittenValue{L"", L""}, WrittenValue{L"db1", L"db1"},
                                           WrittenValue{L"my server", L"my server"},
                                           WrittenValue{L",\"МЕРА ВП 3-30\"", L",\"МЕРА ВП 3-30\""},
                                           WrittenValue{L"a\",\"b", L"a\",\"b"},
                                           WrittenValue{L"\"x'", L"\"x'"}, WrittenValue{L"\"", L"\""},
                                           WrittenValue{L" x", L"\" x\""}, WrittenValue{L"x\t", L"\"x\t\""},
                                           WrittenValue{L" ", L"\" \""},
                                           WrittenValue{L"\u3000ИСКРА", L"\"\u3000ИСКРА\""},
                                           WrittenValue{L"\"x\"", L"\"\"x\"\""},
                                           WrittenValue{L"'x'", L"\"'x'\""}, WrittenValue{L"''", L"\"''\""},
                                           WrittenValue{L"\" \"", L"\"\" \"\""}));

}  // namespace
}  // namespace kavel::test
