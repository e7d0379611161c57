// The settings file on real Windows: the profile functions and the Data Protection API behind the settings
// that the window reads at start-up and writes at close. Run under a Russian locale (ANSI code page 1251).
#include <windows.h>
// Before the ports: it takes back the Windows macros that rename the file-system port's methods; and it
// makes the Unix links that Wine follows.
#include "wine/support/TransportWineSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/settings/PasswordText.h"
#include "platform/Error.h"
#include "platform/win32/Win32ProfileFile.h"
#include "platform/win32/Win32SecretStore.h"
#include "support/FormFixture.h"

namespace kavel::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The first conversion call gets no buffer and returns the byte count, the second fills a string
// of that size. The length is passed explicitly, so no terminating null is counted. Empty text
// returns early because WideCharToMultiByte fails on a length of zero.
std::string InCodePage(const std::wstring& text, UINT codePage) {
  if (text.empty()) return {};
  const int size = ::WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  ::WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                        nullptr);
  return bytes;
}

std::string Cp1251(const std::wstring& text) {
  return InCodePage(text, 1251);
}

// Builds the bytes of a UTF-16 file by hand: the mark FF FE, then each unit low byte first, so Ω
// (U+03A9) becomes A9 03. A caller that wants the text without the mark drops the first two bytes.
std::string Utf16LeWithMark(const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  for (const wchar_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>((c >> 8) & 0xFF);
  }
  return bytes;
}

// A text of that length from the characters given, over and over.
std::wstring Repeated(const std::wstring& characters, std::size_t length) {
  std::wstring text;
  while (text.size() < length) text += characters[text.size() % characters.size()];
  return text;
}

// What a window started later reads from the file.
struct ReadBack {
  // The order matters: Read fills these by position.
  std::wstring index, server, password, scaners, kkms, scaleVersion, scales;
};

class SettingsWineTest : public ::testing::Test, protected FakePlatform {
 protected:
  SettingsWineTest() {
    folder_ = std::filesystem::temp_directory_path() /
              ("kavel-settings-" + std::to_string(::GetCurrentProcessId()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run with the same process id would otherwise bring its data.ini
    // into this test.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // Points the form at the test folder, as the settings lie beside the program. No Kavel.exe is
    // created there; the name alone is needed.
    toolkit.exeName = (folder_ / L"Kavel.exe").wstring();
    path_ = (folder_ / L"data.ini").wstring();
  }
  ~SettingsWineTest() override {
    // The overload with an error code does not throw when the folder cannot be removed; an
    // exception leaving a destructor would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // The Cyrillic bytes of the files below are those of Windows-1251.
  void SetUp() override { ASSERT_EQ(::GetACP(), 1251u) << "run under a Russian locale"; }

  // Binary mode keeps each \r\n as it is, which the byte-for-byte comparisons need. A file that
  // cannot be opened gives an empty string.
  std::string FileBytes() const {
    std::ifstream in(std::filesystem::path(path_), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void WriteFile(const std::string& bytes) const {
    // The temporary stream replaces earlier content and closes at the end of the statement, so the
    // bytes are on disk before the form reads them.
    std::ofstream(std::filesystem::path(path_), std::ios::binary) << bytes;
  }
  // Lines of a file in the ANSI code page.
  std::vector<std::string> FileLines() const {
    std::vector<std::string> lines;
    std::istringstream in(FileBytes());
    for (std::string line; std::getline(in, line);) {
      // The file is split at \n, so the \r of each line end is still there. A line break at the
      // end of the file adds no empty line, which keeps the line counts exact.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  // One run of the tool: start-up reads the file, the close writes it.
  void Run() {
    TForm1 window{nullptr, real};
    window.FormCreate(&window);
    Close(window);
  }
  static void Close(TForm1& window) {
    bool canClose = true;
    window.FormCloseQuery(&window, canClose);
    EXPECT_TRUE(canClose);
  }

  ReadBack Read() {
    TForm1 window{nullptr, real};
    window.FormCreate(&window);
    return {window.IndexEdit.Text, window.ServerEdit.Text,  window.PassSaEdit.Text, window.ScanersList,
            window.KKMsList,       window.ScaleVersionList, window.ScalesList};
  }
  std::string PassSaLine() {
    for (const std::string& line : FileLines()) {
      if (line.rfind("PassSa=", 0) == 0) return line;
    }
    return "<no PassSa line>";
  }
  // The password in the file as it opens for the file's server.
  std::wstring StoredPassword() {
    const std::string line = PassSaLine();
    return RevealPassword(store, std::wstring(line.begin() + 7, line.end()),
                          file.ReadString(path_, L"general", L"Server", L"localhost"));
  }

  win32::Win32ProfileFile file;
  win32::Win32SecretStore store;
  // Must stay below file and store: members are initialised in the order of declaration, and this
  // one is built from both.
  Ports real = ports.With(file, store);
  std::filesystem::path folder_;
  std::wstring path_;
};

TEST_F(SettingsWineTest, AMissingFileIsCreatedAtCloseWithAllSevenKeys) {
  Run();
  const std::vector<std::string> lines = FileLines();
  // One section line and seven keys. ASSERT stops the test here, before an index below could run
  // past the end.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "[general]");
  EXPECT_EQ(lines[1], "Index=680011");
  EXPECT_EQ(lines[2], "Server=localhost");
  EXPECT_THAT(lines[3], StartsWith("PassSa=DPAPI:"));
  EXPECT_EQ(lines[4], "Scaners=,Honeywell,USBHHScanner,Zebra_Scanner");
  EXPECT_EQ(lines[5],
            "KKMs=,\xC0\xD2\xCE\xCB,\xCE\xD4\xC4\xC0\xD2\xCE\xCB,\xC8\xD1\xCA\xD0\xC0,\xD8\xF2\xF0\xE8\xF5");
  EXPECT_EQ(lines[6], "ScaleVersion=\xC2\xFB\xEA\xEB,1,2");
  EXPECT_EQ(lines[7], "Scales=,\"\xCC\xC5\xD0\xC0 \xC2\xCF 3-30\"");
  EXPECT_EQ(StoredPassword(), L"");
}

TEST_F(SettingsWineTest, ACyrillicFileInTheAnsiCodePageSurvivesARunUnchanged) {
  const std::wstring password = L"Пароль SA";
  const std::string original = Cp1251(
      L"[before]\r\na=значение\r\n[general]\r\nExtra=оставить\r\nIndex=123456\r\nServer=СЕРВЕР-1\r\nPassSa=" +
      *ProtectPassword(store, password, L"СЕРВЕР-1") +
      L"\r\nScaners=,Сканер\r\nKKMs=,АТОЛ,Штрих\r\nScaleVersion=Выкл,1,2\r\nScales=МЕРА ВП 3-30\r\n"
      L"[after]\r\nb=2\r\n");
  WriteFile(original);
  Run();
  // The protected password included: a run that does not change it keeps it as it was.
  EXPECT_EQ(FileBytes(), original);
  const ReadBack read = Read();
  EXPECT_EQ(read.password, password);
  EXPECT_EQ(read.server, L"СЕРВЕР-1");
  EXPECT_EQ(read.scales, L"МЕРА ВП 3-30");
}

TEST_F(SettingsWineTest, AUtf16FileSurvivesARunUnchangedAndKeepsWhatTheAnsiCodePageLacks) {
  const std::wstring password = L"Ω пароль";
  const std::string original = Utf16LeWithMark(
      L"[before]\r\na=значение Ω\r\n"
      L"[general]\r\nExtra=оставить\r\nIndex=123456\r\nServer=СЕРВЕР-1\r\nPassSa=" +
      *ProtectPassword(store, password, L"СЕРВЕР-1") +
      L"\r\nScaners=,Сканер ✓\r\nKKMs=,АТОЛ,Штрих\r\nScaleVersion=Выкл,1,2\r\nScales=Весы Ω\r\n"
      L"[after]\r\nb=2\r\n");
  WriteFile(original);
  Run();
  EXPECT_EQ(FileBytes(), original);
  const ReadBack read = Read();
  EXPECT_EQ(read.password, password);
  EXPECT_EQ(read.scaners, L",Сканер ✓");
  EXPECT_EQ(read.scales, L"Весы Ω");
}

TEST_F(SettingsWineTest, QuotesAndBlanksAroundValuesAreNotPartOfThem) {
  WriteFile(
      Cp1251(L"[general]\r\n  Index  =  '123456'  \r\nServer = \"my server\" \r\nScales=\"МЕРА ВП 3-30\"\r\n"
             L"KKMs=\"a\",\"b\"\r\n"));
  TForm1 window{nullptr, real};
  window.FormCreate(&window);
  EXPECT_EQ(window.IndexEdit.Text.get(), L"123456");
  EXPECT_EQ(window.ServerEdit.Text.get(), L"my server");
  EXPECT_EQ(window.ScalesList, L"МЕРА ВП 3-30");
  // KKMs="a","b" loses just its outermost quotes, which leaves a","b.
  EXPECT_EQ(window.KKMsList, L"a\",\"b");
  Close(window);
  const std::vector<std::string> lines = FileLines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1], "Index=123456");
  EXPECT_EQ(lines[2], "Server=my server");
  EXPECT_EQ(lines[3], Cp1251(L"Scales=МЕРА ВП 3-30"));
  EXPECT_EQ(lines[4], "KKMs=a\",\"b");
}

TEST_F(SettingsWineTest, ValuesWithBlanksOrQuotesAtTheirEdgesSurviveACloseAndTheNextStart) {
  // One outer pair of quotes is taken off each value: " my server " keeps its blanks, the doubled
  // quotes leave one pair, and "'a'" leaves 'a'. The close has to write them so that the next
  // reading strips them back to the same text.
  WriteFile(
      Cp1251(L"[general]\r\nServer=\" my server \"\r\nScales=\"\"МЕРА ВП 3-30\"\"\r\nKKMs=\"'a'\"\r\n"));
  const ReadBack first = Read();
  EXPECT_EQ(first.server, L" my server ");
  EXPECT_EQ(first.scales, L"\"МЕРА ВП 3-30\"");
  EXPECT_EQ(first.kkms, L"'a'");
  Run();
  const ReadBack again = Read();
  EXPECT_EQ(again.server, first.server);
  EXPECT_EQ(again.scales, first.scales);
  EXPECT_EQ(again.kkms, first.kkms);
}

TEST_F(SettingsWineTest, KeyAndSectionNamesMatchWhateverTheirCase) {
  WriteFile("[GENERAL]\r\nINDEX=123456\r\nsErVeR=db1\r\n");
  TForm1 window{nullptr, real};
  window.FormCreate(&window);
  EXPECT_EQ(window.IndexEdit.Text.get(), L"123456");
  EXPECT_EQ(window.ServerEdit.Text.get(), L"db1");
  window.IndexEdit.Text = L"654321";
  Close(window);
  const std::vector<std::string> lines = FileLines();
  // Two keys were there in another case and five are added. Had the names not matched, INDEX and
  // Index would both be in the file and the count would be higher.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "[GENERAL]");
  EXPECT_EQ(lines[1], "INDEX=654321");
  EXPECT_EQ(lines[2], "sErVeR=db1");
}

TEST_F(SettingsWineTest, AValueOver2047CharactersIsCut) {
  std::wstring longList;
  for (int i = 0; i < 3000; ++i) longList += static_cast<wchar_t>(L'a' + i % 26);
  // Scaners is 953 characters over the limit, KKMs exactly at it, so the test covers both sides of
  // the boundary.
  WriteFile("[general]\r\nScaners=" + Cp1251(longList) + "\r\nKKMs=" + Cp1251(longList.substr(0, 2047)) +
            "\r\n");
  TForm1 window{nullptr, real};
  window.FormCreate(&window);
  EXPECT_EQ(window.ScanersList, longList.substr(0, 2047));
  EXPECT_EQ(window.KKMsList, longList.substr(0, 2047));
  Close(window);
  // The close writes what the form holds, so the cut becomes permanent in the file.
  EXPECT_EQ(FileLines()[1], "Scaners=" + Cp1251(longList.substr(0, 2047)));
}

TEST_F(SettingsWineTest, AFileThatCannotBeWrittenKeepsTheWindowOpen) {
  // A directory in the place of data.ini makes the write fail, while start-up still falls back to
  // the defaults, such as index 680011.
  std::filesystem::create_directory(std::filesystem::path(path_));
  TForm1 window{nullptr, real};
  window.FormCreate(&window);
  EXPECT_EQ(window.IndexEdit.Text.get(), L"680011");
  bool canClose = true;
  try {
    window.FormCloseQuery(&window, canClose);
    // Reached only if FormCloseQuery returns instead of throwing.
    ADD_FAILURE() << "the close did not fail";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), L"Unable to write to " + folder_.wstring() + L"\\data.ini");
  }
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(path_)));
}

TEST_F(SettingsWineTest, ThePasswordNeverReachesTheFileInTheClear) {
  const std::wstring password = L"Пароль SA 1";
  TForm1 window{nullptr, real};
  window.FormCreate(&window);
  window.PassSaEdit.Text = password;
  Close(window);
  const std::string bytes = FileBytes();
  EXPECT_THAT(bytes, Not(HasSubstr(Cp1251(password))));
  // The mark is dropped because a password inside a file would not have one before it; with it the
  // search could miss the clear text.
  EXPECT_THAT(bytes, Not(HasSubstr(Utf16LeWithMark(password).substr(2))));
  EXPECT_THAT(bytes, Not(HasSubstr(InCodePage(password, CP_UTF8))));
  EXPECT_THAT(PassSaLine(), StartsWith("PassSa=DPAPI:"));
  EXPECT_EQ(Read().password, password);
}

TEST_F(SettingsWineTest, APlainPasswordIsReadAndProtectedAtClose) {
  WriteFile("[general]\r\nPassSa=plain pass\r\n");
  TForm1 window{nullptr, real};
  window.FormCreate(&window);
  EXPECT_EQ(window.PassSaEdit.Text.get(), L"plain pass");
  Close(window);
  EXPECT_THAT(FileBytes(), Not(HasSubstr("plain pass")));
  EXPECT_THAT(PassSaLine(), StartsWith("PassSa=DPAPI:"));
  EXPECT_EQ(Read().password, L"plain pass");
}

// Protected, it is longer than the 2047 characters that the profile functions give of a value.
TEST_F(SettingsWineTest, ALongPlainPasswordIsTheSameAfterACloseAndTheNextStart) {
  struct Case {
    const char* what;
    std::wstring password;
  };
  for (const Case& c : {Case{"769 characters", Repeated(L"Secret-1", 769)},
                        Case{"2047 characters, Cyrillic", Repeated(L"Пароль_SA1", 2047)}}) {
    WriteFile(Cp1251(L"[general]\r\nServer=db1\r\nPassSa=" + c.password + L"\r\n"));
    EXPECT_EQ(Read().password, c.password) << c.what;
    Run();
    const std::string written = PassSaLine();
    EXPECT_THAT(written, StartsWith("PassSa=DPAPI:")) << c.what;
    EXPECT_GT(written.size(), std::string("PassSa=").size() + 2047) << c.what;
    EXPECT_EQ(Read().password, c.password) << c.what;
    Run();
    EXPECT_EQ(PassSaLine(), written) << c.what;
  }
}

TEST_F(SettingsWineTest, AProtectedValueThatCannotBeReadGivesAnEmptyPassword) {
  // The shape of a protected value, but made by no key of this user.
  const std::wstring foreign = L"DPAPI:AQAAANCMnd8BFdERjHoAwE/Cl+sBAAAA" + std::wstring(64, L'A');
  // And one that is no protected value at all.
  for (const std::wstring& stored : {foreign, std::wstring(L"DPAPI:***")}) {
    WriteFile("[general]\r\nServer=db1\r\nPassSa=" + Cp1251(stored) + "\r\n");
    TForm1 window{nullptr, real};
    window.FormCreate(&window);
    EXPECT_EQ(window.PassSaEdit.Text.get(), L"");
    EXPECT_EQ(window.ServerEdit.Text.get(), L"db1");
    // An unreadable password is passed over silently: no error box, and the other settings are
    // still read.
    EXPECT_TRUE(toolkit.errorBoxes.empty());
    window.PassSaEdit.Text = L"typed again";
    Close(window);
    EXPECT_EQ(StoredPassword(), L"typed again");
  }
}

TEST_F(SettingsWineTest, AnotherAccountsLongPasswordStaysWholeInTheFile) {
  const std::wstring foreign = L"DPAPI:AQAAANCMnd8BFdERjHoAwE/Cl+sBAAAA" + std::wstring(3000, L'A');
  const std::string line = "PassSa=" + Cp1251(foreign);
  WriteFile("[general]\r\n" + line + "\r\n");
  EXPECT_EQ(Read().password, L"");
  Run();
  EXPECT_EQ(PassSaLine(), line);
}

TEST_F(SettingsWineTest, AnotherAccountsPasswordStaysUnlessTheFieldIsEdited) {
  // The shape of a protected value, but made by no key of this user: what another account's looks like here.
  const std::wstring foreign = L"DPAPI:AQAAANCMnd8BFdERjHoAwE/Cl+sBAAAA" + std::wstring(64, L'A');
  const std::string line = "PassSa=" + Cp1251(foreign);
  struct Case {
    const char* what;
    bool typedAndDeleted;
  } cases[] = {{"untouched", false}, {"typed and deleted", true}};
  for (const Case& c : cases) {
    WriteFile("[general]\r\n" + line + "\r\n");
    TForm1 window{nullptr, real};
    window.FormCreate(&window);
    ASSERT_EQ(window.PassSaEdit.Text.get(), L"");
    // The text is empty in both cases, so this flag alone tells a field left untouched from one
    // typed in and emptied again.
    window.PassSaEdit.Modified = c.typedAndDeleted;  // as the window marks a field the user changed
    Close(window);
    if (c.typedAndDeleted) {
      EXPECT_THAT(PassSaLine(), StartsWith("PassSa=DPAPI:")) << c.what;
      // The foreign value also begins with DPAPI:, so the check above would pass even if nothing
      // had been replaced.
      EXPECT_NE(PassSaLine(), line) << c.what;
      EXPECT_EQ(StoredPassword(), L"") << c.what;
    } else {
      EXPECT_EQ(PassSaLine(), line) << c.what;
    }
  }
}

// A draft left by a close that never ended (the power cut between its writes and its move), read-only even,
// is not read and is replaced by the next close's own.
TEST_F(SettingsWineTest, ADraftLeftByAnEarlierCloseIsReplaced) {
  WriteFile("[general]\r\nIndex=123456\r\nServer=db1\r\n");
  const std::wstring draft = path_ + L".new";
  std::ofstream(std::filesystem::path(draft), std::ios::binary) << "[general]\r\nIndex=999999\r\nLeft=1\r\n";
  ::SetFileAttributesW(draft.c_str(), FILE_ATTRIBUTE_READONLY);
  TForm1 window{nullptr, real};
  window.FormCreate(&window);
  EXPECT_EQ(window.IndexEdit.Text.get(), L"123456");
  window.ServerEdit.Text = L"db2";
  Close(window);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(draft)));
  const std::vector<std::string> lines = FileLines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1], "Index=123456");
  EXPECT_EQ(lines[2], "Server=db2");
  EXPECT_EQ(FileBytes().find("Left"), std::string::npos);
}

// Something planted at the draft's name by whoever can write the tool's folder, here a link to a file outside
// it (read-only, so that an attribute cleared through the link shows too): the close never writes, copies
// over or removes what it names. Windows opens the link itself when asked to, and the close removes it and
// writes data.ini whole; Wine follows a Unix link even then (the control), so the close can remove nothing
// there and fails, data.ini as it was.
TEST_F(SettingsWineTest, ALinkPlantedAtTheDraftsNameLeavesWhatItNamesAlone) {
  const std::string before = "[general]\r\nIndex=123456\r\nServer=db1\r\n";
  WriteFile(before);
  const std::wstring draft = path_ + L".new";
  const std::filesystem::path outside = folder_.parent_path() / (folder_.filename().wstring() + L"-outside");
  const std::string outsideBytes = "[general]\r\nIndex=not for the tool\r\n";
  std::ofstream(outside, std::ios::binary) << outsideBytes;
  ::SetFileAttributesW(outside.c_str(), FILE_ATTRIBUTE_READONLY);
  const DWORD outsideAttributes = ::GetFileAttributesW(outside.c_str());
  ASSERT_NE(outsideAttributes & FILE_ATTRIBUTE_READONLY, 0u);
  ASSERT_TRUE(MakeUnixLink(draft, outside.wstring()));
  bool followed = false;
  {
    const win32::FileHandle opened{::CreateFileW(
        draft.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr)};
    BY_HANDLE_FILE_INFORMATION information{};
    ASSERT_TRUE(opened && ::GetFileInformationByHandle(opened.Get(), &information));
    followed = (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
  }
  bool closed = false;
  {
    TForm1 window{nullptr, real};
    window.FormCreate(&window);
    window.ServerEdit.Text = L"db2";
    try {
      bool canClose = true;
      window.FormCloseQuery(&window, canClose);
      closed = true;
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), L"Unable to write to " + path_);
    }
  }
  // The outside file is still there (below), so a name that gives no attributes names nothing.
  const bool linkGone = ::GetFileAttributesW(draft.c_str()) == INVALID_FILE_ATTRIBUTES;
  EXPECT_TRUE(RemoveUnixLink(draft));
  std::ifstream in(outside, std::ios::binary);
  const std::string after{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();
  const DWORD attributes = ::GetFileAttributesW(outside.c_str());
  ::SetFileAttributesW(outside.c_str(), FILE_ATTRIBUTE_NORMAL);
  std::error_code ignored;
  std::filesystem::remove(outside, ignored);

  EXPECT_EQ(after, outsideBytes);
  EXPECT_EQ(attributes, outsideAttributes);
  EXPECT_EQ(closed, !followed);
  EXPECT_EQ(linkGone, closed);
  if (closed) {
    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1], "Index=123456");
    EXPECT_EQ(lines[2], "Server=db2");
  } else {
    EXPECT_EQ(FileBytes(), before);
  }
}

// Windows-1251 holds the euro sign and no CJK letter: the profile functions store that letter as '?', and
// have always done so. The close takes the value as the file holds it, and the next start reads the '?'.
TEST_F(SettingsWineTest, ALetterThatTheCodePageLacksIsStoredAsTheFileHoldsIt) {
  const std::wstring control = (folder_ / L"control.ini").wstring();
  ASSERT_TRUE(::WritePrivateProfileStringW(L"general", L"Scales", L"€ 中", control.c_str()));
  wchar_t buffer[16] = {};
  ::GetPrivateProfileStringW(L"general", L"Scales", L"", buffer, 16, control.c_str());
  ASSERT_EQ(std::wstring(buffer), L"€ ?");

  {
    TForm1 window{nullptr, real};
    window.FormCreate(&window);
    window.ScalesList = L",\"МЕРА 中\"";
    Close(window);
  }
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path_ + L".new")));
  EXPECT_EQ(Read().scales, L",\"МЕРА ?\"");
  EXPECT_EQ(Read().kkms, L",АТОЛ,ОФДАТОЛ,ИСКРА,Штрих");
}

// With the Data Protection API itself: the password typed for one server does not open when the file names
// another, is kept for its own, and one protected the earlier way (without entropy) opens once and is bound.
TEST_F(SettingsWineTest, ThePasswordOpensOnlyForTheServerItWasTypedFor) {
  WriteFile("[general]\r\nServer=db1\r\n");
  {
    TForm1 window{nullptr, real};
    window.FormCreate(&window);
    window.ServerEdit.Text = L"СЕРВЕР-2";
    window.PassSaEdit.Text = L"Пароль SA";
    Close(window);
  }
  const std::string bound = PassSaLine();
  EXPECT_EQ(Read().password, L"Пароль SA");
  ::WritePrivateProfileStringW(L"general", L"Server", L"db1", path_.c_str());
  EXPECT_EQ(Read().password, L"");
  Run();
  EXPECT_EQ(PassSaLine(), bound);
  ::WritePrivateProfileStringW(L"general", L"Server", L"СЕРВЕР-2", path_.c_str());
  EXPECT_EQ(Read().password, L"Пароль SA");

  const std::wstring password = L"earlier";
  const auto blob =
      store.Protect(Bytes(reinterpret_cast<const std::uint8_t*>(password.data()),
                          reinterpret_cast<const std::uint8_t*>(password.data() + password.size())),
                    Bytes());
  ASSERT_TRUE(blob.has_value());
  const std::string earlier = "PassSa=DPAPI:" + Cp1251(Base64(*blob));
  WriteFile("[general]\r\nServer=db1\r\n" + earlier + "\r\n");
  EXPECT_EQ(Read().password, password);
  Run();
  EXPECT_NE(PassSaLine(), earlier);
  EXPECT_EQ(Read().password, password);
  ::WritePrivateProfileStringW(L"general", L"Server", L"db2", path_.c_str());
  EXPECT_EQ(Read().password, L"");
}

}  // namespace
}  // namespace kavel::test
