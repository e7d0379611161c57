// A password that the settings file gives, however long, survives a close and the next start. Its protected
// form is longer than the password and than the 2047 characters that the profile functions give of a value:
// it is read whole. The file is read and written by the profile functions' rules (TextProfileFile).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "app/Unit1.h"
#include "app/settings/PasswordText.h"
#include "fakes/FakePlatform.h"
#include "fakes/TextProfileFile.h"
#include "support/FuzzSupport.h"

namespace kavel::test {
namespace {

// The settings fuzzer's input as that target reads it.
std::wstring SettingsSeed(const char* name) {
  std::ifstream in(std::filesystem::path(KAVEL_SETTINGS_SEEDS) / name, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return fuzz::WideText(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// A text of that length from the characters given, over and over.
std::wstring Repeated(const std::wstring& characters, std::size_t length) {
  std::wstring text;
  while (text.size() < length) text += characters[text.size() % characters.size()];
  return text;
}

// One start of the tool and its close, on the file.
class ToolRun {
 public:
  ToolRun(FakePlatform& platform, TextProfileFile& file)
      : ports_(platform.ports.With(file)), form_(nullptr, ports_) {
    form_.FormCreate(&form_);
  }
  std::wstring Password() const { return form_.PassSaEdit.Text; }
  void Close() {
    bool canClose = true;
    form_.FormCloseQuery(&form_, canClose);
    EXPECT_TRUE(canClose);
  }

 private:
  Ports ports_;
  TForm1 form_;
};

struct LongPassword {
  const char* name;
  std::wstring file;   // the settings file's text
  std::size_t length;  // of the password that the file gives
};

void PrintTo(const LongPassword& c, std::ostream* out) {
  *out << c.name;
}

class LongPasswordTest : public ::testing::TestWithParam<LongPassword>, protected FakePlatform {};

TEST_P(LongPasswordTest, IsTheSameAfterACloseAndTheNextStart) {
  const LongPassword& c = GetParam();
  TextProfileFile file(c.file);
  const std::wstring given = file.ReadString(L"data.ini", L"general", L"PassSa", L"");
  ASSERT_EQ(given.size(), c.length);
  ASSERT_FALSE(given.starts_with(kProtectedPasswordMarker));

  ToolRun first(*this, file);
  EXPECT_EQ(first.Password(), given);
  first.Close();
  // Written protected, and longer than what the file gives of any other value.
  const std::wstring stored = file.ReadWholeString(L"data.ini", L"general", L"PassSa", L"");
  EXPECT_TRUE(stored.starts_with(kProtectedPasswordMarker));
  EXPECT_GT(stored.size(), kLongestProfileValue);

  ToolRun next(*this, file);
  EXPECT_EQ(next.Password(), given);
  next.Close();
  EXPECT_EQ(file.ReadWholeString(L"data.ini", L"general", L"PassSa", L""), stored);
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, LongPasswordTest,
    ::testing::Values(
        // What the settings fuzzer found: a plain password of 767 characters, shown empty after one close.
        LongPassword{"FuzzersInput", SettingsSeed("long-plain-password.ini"), 767},
        LongPassword{"Latin769", L"[general]\r\nPassSa=" + Repeated(L"Secret-1", 769) + L"\r\n", 769},
        LongPassword{"Cyrillic2047", L"[general]\r\nPassSa=" + Repeated(L"Пароль_SA1", 2047) + L"\r\n", 2047},
        // A longer value gives its first 2047 characters, as every value of the file does.
        LongPassword{"Longer3000", L"[general]\r\nPassSa=" + Repeated(L"Secret-1", 3000) + L"\r\n", 2047}),
    [](const ::testing::TestParamInfo<LongPassword>& info) { return info.param.name; });

// Another account's protected password, which this one cannot read, stays in the file as it was, however
// long.
TEST(LongProtectedPasswordTest, ThatCannotBeReadStaysWholeInTheFile) {
  FakePlatform platform;
  // Base64 of bytes that FakeSecretStore cannot turn back.
  const std::wstring foreign = kProtectedPasswordMarker + std::wstring(3000, L'A');
  TextProfileFile file(L"[general]\r\nServer=db1\r\nPassSa=" + foreign + L"\r\n");
  ToolRun run(platform, file);
  EXPECT_EQ(run.Password(), L"");
  run.Close();
  EXPECT_EQ(file.ReadWholeString(L"data.ini", L"general", L"PassSa", L""), foreign);
}

}  // namespace
}  // namespace kavel::test
