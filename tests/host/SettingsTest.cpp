// The settings file: what FormCreate reads from it and what every close writes back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "app/settings/PasswordText.h"
#include "platform/Error.h"
#include "support/FormFixture.h"

namespace kavel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr wchar_t kPath[] = L"C:\\Tools\\Kavel\\data.ini";
// The order matters: a close writes the keys in this order, and Values, SetValues and
// ValuesReadByANewWindow use the same one, so index 2 is the password in all of them.
const wchar_t* const kKeys[] = {L"Index", L"Server",       L"PassSa", L"Scaners",
                                L"KKMs",  L"ScaleVersion", L"Scales"};

class SettingsTest : public FormTest {
 protected:
  // The texts that the seven keys end in, in the order of the keys.
  std::vector<std::wstring> Values() {
    return {form.IndexEdit.Text, form.ServerEdit.Text,  form.PassSaEdit.Text, form.ScanersList,
            form.KKMsList,       form.ScaleVersionList, form.ScalesList};
  }
  // The vector must hold all seven texts, since the indexes are not checked.
  void SetValues(const std::vector<std::wstring>& values) {
    form.IndexEdit.Text = values[0];
    form.ServerEdit.Text = values[1];
    form.PassSaEdit.Text = values[2];
    form.ScanersList = values[3];
    form.KKMsList = values[4];
    form.ScaleVersionList = values[5];
    form.ScalesList = values[6];
  }
  // The substitute text keeps a missing key apart from one that is present with an empty value.
  std::wstring FileValue(const wchar_t* key) {
    return profileFile.Find(L"general", key).value_or(L"<absent>");
  }
  // Calls the handler directly, so the form stays alive and a test can close it several times.
  void Close() {
    bool canClose = true;
    form.FormCloseQuery(&form, canClose);
    EXPECT_TRUE(canClose);
  }
  // What a window started later would read from the same file.
  std::vector<std::wstring> ValuesReadByANewWindow() {
    // Shares the ports of the fixture's form, so it sees the same fake file and secret store but
    // has its own fields; what it returns comes from its own FormCreate.
    TForm1 later{nullptr, ports};
    later.FormCreate(&later);
    return {later.IndexEdit.Text, later.ServerEdit.Text,  later.PassSaEdit.Text, later.ScanersList,
            later.KKMsList,       later.ScaleVersionList, later.ScalesList};
  }
};

TEST_F(SettingsTest, AbsentKeysGiveTheDefaults) {
  // The same key in another section must not count, so Index still gets its default.
  profileFile.Set(L"other", L"Index", L"123456");
  form.FormCreate(&form);
  EXPECT_THAT(Values(), ElementsAre(L"680011", L"localhost", L"", L",Honeywell,USBHHScanner,Zebra_Scanner",
                                    L",АТОЛ,ОФДАТОЛ,ИСКРА,Штрих", L"Выкл,1,2", L",\"МЕРА ВП 3-30\""));
  // One comma, two quotes and the twelve characters of the name: the quotes are part of the value.
  EXPECT_EQ(form.ScalesList.size(), 15u);
  EXPECT_EQ(profileFile.lastPath, kPath);
}

TEST_F(SettingsTest, KeysPresentWithAnEmptyValueStayEmpty) {
  // A default replaces only an absent key; an empty value counts as present and is kept.
  for (const wchar_t* key : kKeys) profileFile.Set(L"general", key, L"");
  form.FormCreate(&form);
  EXPECT_THAT(Values(), ElementsAre(L"", L"", L"", L"", L"", L"", L""));
}

TEST_F(SettingsTest, PresentKeysAreReadWhateverTheirCase) {
  // Section and key names match whatever their case, and defaults apply key by key: KKMs, which is
  // absent here, still gets its default list.
  profileFile.Set(L"GENERAL", L"INDEX", L"123456");
  profileFile.Set(L"general", L"server", L"SITE-SQL");
  profileFile.Set(L"general", L"Scales", L"МЕРА ВП 3-30");
  form.FormCreate(&form);
  EXPECT_EQ(form.IndexEdit.Text.get(), L"123456");
  EXPECT_EQ(form.ServerEdit.Text.get(), L"SITE-SQL");
  EXPECT_EQ(form.ScalesList, L"МЕРА ВП 3-30");
  EXPECT_EQ(form.KKMsList, L",АТОЛ,ОФДАТОЛ,ИСКРА,Штрих");
}

TEST_F(SettingsTest, TheFileLiesBesideTheExecutable) {
  struct Case {
    const wchar_t* exeName;
    const wchar_t* path;
  };
  for (const Case& c :
       {Case{L"C:\\Tools\\Kavel\\Kavel.exe", L"C:\\Tools\\Kavel\\data.ini"},
        Case{L"D:Kavel.exe", L"D:data.ini"}, Case{L"\\\\site\\tools\\k.exe", L"\\\\site\\tools\\data.ini"},
        Case{L"C:\\a.b\\c:Kavel", L"C:\\a.b\\c:data.ini"}, Case{L"Kavel.exe", L"data.ini"},
        Case{L"C:/Tools/Kavel/Kavel.exe", L"C:/Tools/Kavel/data.ini"}}) {
    toolkit.exeName = c.exeName;
    Close();
    EXPECT_EQ(profileFile.lastPath, c.path) << c.exeName;
  }
}

TEST_F(SettingsTest, CloseWritesTheSevenKeysInOrderIntoADraftThenPutsItInPlace) {
  SetValues({L"123456", L"SITE-SQL", L"pw", L"a", L"b", L"c", L"d"});
  profileFile.Set(L"other", L"Kept", L"1");
  Close();
  EXPECT_THAT(log.entries,
              ElementsAre(L"copy", L"write Index", L"write Server", L"write PassSa", L"write Scaners",
                          L"write KKMs", L"write ScaleVersion", L"write Scales", L"flush", L"replace"));
  EXPECT_EQ(profileFile.draftPath, std::wstring(kPath) + L".new");
  EXPECT_EQ(FileValue(L"Index"), L"123456");
  EXPECT_EQ(FileValue(L"Server"), L"SITE-SQL");
  EXPECT_EQ(FileValue(L"Scales"), L"d");
  EXPECT_EQ(profileFile.Find(L"other", L"Kept"), L"1");
  EXPECT_EQ(profileFile.sections.size(), 2u);
  EXPECT_EQ(profileFile.lastPath, kPath);
}

TEST_F(SettingsTest, AnUnchangedRunWritesBackWhatItRead) {
  // Values that careless reading could alter: leading zeros, an empty server, quotes around only
  // part of the text, a lone comma.
  const std::vector<std::wstring> values{L"000001", L"",     L"Пароль",      L"\"a b\" c",
                                         L",",      L"Выкл", L"МЕРА ВП 3-30"};
  SetValues(values);
  Close();
  log.entries.clear();
  EXPECT_EQ(ValuesReadByANewWindow(), values);
  // Loads the file into the first form as well, so that the second close writes values that were
  // read and not set by the test.
  form.FormCreate(&form);
  Close();
  EXPECT_EQ(ValuesReadByANewWindow(), values);
}

// A file kept in an ANSI code page that lacks Cyrillic holds '?' for each Cyrillic letter, as the profile
// functions have always stored it: the close takes such a value as written, and the next start reads the
// '?'-text. A key that the disk did not take still fails the close.
TEST_F(SettingsTest, ACharacterThatTheCodePageLacksIsWrittenAsTheFileHoldsIt) {
  profileFile.latin1CodePage = true;
  form.FormCreate(&form);
  form.IndexEdit.Text = L"Касса 2";
  form.PassSaEdit.Text = L"Пароль";
  bool canClose = true;
  EXPECT_NO_THROW(form.FormCloseQuery(&form, canClose));
  EXPECT_TRUE(canClose);
  EXPECT_EQ(log.entries.back(), L"replace");
  // The protected password is ASCII text and keeps every character of the password.
  EXPECT_THAT(ValuesReadByANewWindow(),
              ElementsAre(L"????? 2", L"localhost", L"Пароль", L",Honeywell,USBHHScanner,Zebra_Scanner",
                          L",????,???????,?????,?????", L"????,1,2", L",\"???? ?? 3-30\""));

  for (const wchar_t* key : kKeys) {
    profileFile.sections.clear();
    profileFile.lostKeys = {FakeProfileFile::Lower(key)};
    EXPECT_THROW(form.FormCloseQuery(&form, canClose), Error) << key;
  }
}

// Whatever fails on the way, the file stays as it was, the draft is removed and the window stays open; the
// next close starts again from a fresh copy.
enum class Fails { Copy, Replace, KeyRefused, KeyLost };
struct WriteFailure {
  std::string name;
  Fails fails;
  std::wstring key;  // lower case, for the two kinds of a key
};

void PrintTo(const WriteFailure& c, std::ostream* os) {
  *os << c.name;
}

class WriteFailureTest : public ::testing::TestWithParam<WriteFailure> {};

std::vector<WriteFailure> WriteFailures() {
  std::vector<WriteFailure> failures = {{"Copy", Fails::Copy, L""}, {"Replace", Fails::Replace, L""}};
  // Each key refused, and each key reported written but missing when read back (a full disk under Wine).
  for (const wchar_t* key : kKeys) {
    const std::string name(key, key + std::wcslen(key));
    failures.push_back({name + "Refused", Fails::KeyRefused, FakeProfileFile::Lower(key)});
    failures.push_back({name + "Lost", Fails::KeyLost, FakeProfileFile::Lower(key)});
  }
  return failures;
}

TEST_P(WriteFailureTest, LeavesTheFileAsItWasAndTheNextCloseWritesItWhole) {
  FakePlatform platform;
  for (const wchar_t* key : kKeys) platform.profileFile.Set(L"general", key, L"old");
  platform.profileFile.Set(L"other", L"Kept", L"1");
  const FakeProfileFile::Sections before = platform.profileFile.sections;
  FakeProfileFile& file = platform.profileFile;
  switch (GetParam().fails) {
    case Fails::Copy:
      file.failCopy = true;
      break;
    case Fails::Replace:
      file.failReplace = true;
      break;
    case Fails::KeyRefused:
      file.failingKeys = {GetParam().key};
      break;
    case Fails::KeyLost:
      file.lostKeys = {GetParam().key};
      break;
  }
  TForm1 window{nullptr, platform.ports};
  window.IndexEdit.Text = L"new";
  window.ServerEdit.Text = L"new";
  window.PassSaEdit.Text = L"new";
  window.ScanersList = window.KKMsList = window.ScaleVersionList = window.ScalesList = L"new";

  bool canClose = true;
  try {
    window.FormCloseQuery(&window, canClose);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), std::wstring(L"Unable to write to ") + kPath);
  }
  EXPECT_EQ(platform.profileFile.sections, before);
  EXPECT_EQ(platform.log.entries.back(), L"remove draft");

  file.failingKeys.clear();
  file.lostKeys.clear();
  file.failCopy = file.failReplace = false;
  platform.log.entries.clear();
  window.FormCloseQuery(&window, canClose);
  EXPECT_EQ(platform.log.entries.front(), L"copy");
  EXPECT_EQ(platform.log.entries.back(), L"replace");
  for (const wchar_t* key : kKeys) {
    if (std::wstring(key) != L"PassSa") {
      EXPECT_EQ(file.Find(L"general", key), L"new") << key;
    }
  }
  EXPECT_EQ(RevealPassword(platform.secrets, *file.Find(L"general", L"PassSa"), L"new"), L"new");
  EXPECT_EQ(file.Find(L"other", L"Kept"), L"1");
}

INSTANTIATE_TEST_SUITE_P(Failures, WriteFailureTest, ::testing::ValuesIn(WriteFailures()),
                         [](const ::testing::TestParamInfo<WriteFailure>& info) { return info.param.name; });

TEST_F(SettingsTest, ThePasswordIsWrittenOnlyInProtectedForm) {
  form.PassSaEdit.Text = L"ab";
  form.ServerEdit.Text = L"db1";
  Close();
  // The marker, then the base64 text of what the store made of the UTF-16LE bytes 61 00 62 00 bound to
  // "Kavel PassSa 1", a line feed, "Login=sa", a line feed, "Server=db1": its bound marker B6, the binding's
  // length 68 in two bytes, the binding, its marker A5, and the password's bytes reversed.
  EXPECT_EQ(FileValue(L"PassSa"),
            L"DPAPI:tkQASwBhAHYAZQBsACAAUABhAHMAcwBTAGEAIAAxAAoATABvAGcAaQBuAD0AcwBhAAoAUwBlAHIAdgBlAHIAPQBk"
            L"AGIAMQClAGIAYQ==");
  EXPECT_EQ(OpenPassword(secrets, FileValue(L"PassSa"), L"db1").form, PasswordForm::Bound);
  EXPECT_EQ(form.PassSaEdit.Text.get(), L"ab");

  for (const std::wstring password :
       {L"", L"Пароль к SA;Data Source=x", L"\U0001F511 key", L"DPAPI:not a blob"}) {
    form.PassSaEdit.Text = password;
    Close();
    EXPECT_THAT(FileValue(L"PassSa"), StartsWith(kProtectedPasswordMarker));
    if (!password.empty()) {
      EXPECT_THAT(FileValue(L"PassSa"), Not(HasSubstr(password)));
    }
    EXPECT_EQ(ValuesReadByANewWindow()[2], password);
  }
}

TEST_F(SettingsTest, APlainPasswordIsUsedAndProtectedAtTheNextClose) {
  // A value without the marker is taken as the password itself. The close protects it although the
  // field was not edited.
  profileFile.Set(L"general", L"PassSa", L"Secret 1");
  form.FormCreate(&form);
  EXPECT_EQ(form.PassSaEdit.Text.get(), L"Secret 1");
  Close();
  EXPECT_THAT(FileValue(L"PassSa"), StartsWith(kProtectedPasswordMarker));
  EXPECT_THAT(FileValue(L"PassSa"), Not(HasSubstr(L"Secret 1")));
  EXPECT_EQ(ValuesReadByANewWindow()[2], L"Secret 1");
}

TEST_F(SettingsTest, AProtectedValueThatCannotBeReadGivesAnEmptyPassword) {
  for (const wchar_t* stored : {
           L"DPAPI:AGI=",       // another user's or machine's blob
           L"DPAPI:pWE=",       // unprotects to an odd number of bytes
           L"DPAPI:",           // nothing at all
           L"DPAPI:pQBiAGE",    // cut short
           L"DPAPI:pQ=AiAGE=",  // padding inside
           L"DPAPI:pQBi*GE=",   // not base64
           L"DPAPI:pQBiАGE=",   // a Cyrillic letter that looks like a base64 one
       }) {
    FakePlatform platform;
    platform.profileFile.Set(L"general", L"PassSa", stored);
    TForm1 window{nullptr, platform.ports};
    window.FormCreate(&window);
    EXPECT_EQ(window.PassSaEdit.Text.get(), L"") << stored;
    EXPECT_TRUE(platform.toolkit.errorBoxes.empty());
    EXPECT_EQ(window.IndexEdit.Text.get(), L"680011");

    window.PassSaEdit.Text = L"typed again";
    bool canClose = true;
    window.FormCloseQuery(&window, canClose);
    EXPECT_EQ(RevealPassword(platform.secrets, *platform.profileFile.Find(L"general", L"PassSa"),
                             window.ServerEdit.Text),
              L"typed again");
  }
}

TEST_F(SettingsTest, APasswordThatCannotBeProtectedLeavesTheFilesValue) {
  profileFile.Set(L"general", L"PassSa", L"DPAPI:pQBiAGE=");
  form.FormCreate(&form);
  log.entries.clear();
  secrets.failProtect = true;
  SetValues({L"123456", L"SITE-SQL", L"Secret 1", L"a", L"b", L"c", L"d"});
  Close();
  EXPECT_EQ(FileValue(L"PassSa"), L"DPAPI:pQBiAGE=");
  EXPECT_EQ(FileValue(L"Scales"), L"d");
  EXPECT_THAT(log.entries,
              ElementsAre(L"copy", L"write Index", L"write Server", L"write Scaners", L"write KKMs",
                          L"write ScaleVersion", L"write Scales", L"flush", L"replace"));
  EXPECT_EQ(form.PassSaEdit.Text.get(), L"Secret 1");
}

// What the close writes for PassSa, by what the file held, what happened to the field, and whether the
// protection works.
enum class Field { Untouched, Retyped, TypedAndDeleted };
// Exactly compares the file's text itself; NewProtectedValueOf wants a marked text that differs
// from the stored one and unprotects to the expected password; NoKey wants PassSa to be still
// absent.
enum class Written { Exactly, NewProtectedValueOf, NoKey };

struct StoredPasswordCase {
  const char* name;
  std::optional<std::wstring> stored;  // PassSa at start-up; nothing when absent
  Field field;
  bool protectFails;
  Written written;
  std::wstring value;  // the exact text, or the password that the new protected value stands for
};

// GoogleTest finds this overload by argument-dependent lookup and prints the parameter with it;
// otherwise a failure would show the struct's bytes.
void PrintTo(const StoredPasswordCase& c, std::ostream* os) {
  *os << c.name;
}

class StoredPasswordTest : public SettingsTest, public ::testing::WithParamInterface<StoredPasswordCase> {};

TEST_P(StoredPasswordTest, CloseKeepsWhatTheFieldDidNotChange) {
  const StoredPasswordCase& c = GetParam();
  if (c.stored) profileFile.Set(L"general", L"PassSa", *c.stored);
  form.FormCreate(&form);
  const std::wstring shown = form.PassSaEdit.Text;
  switch (c.field) {
    case Field::Untouched:
      break;
    case Field::Retyped:
      form.PassSaEdit.Text = L"new пароль";
      break;
    case Field::TypedAndDeleted:
      // As the window reports it: the user's change reaches the model quietly and marks the field.
      form.PassSaEdit.Text.SetQuietly(shown + L"x");
      form.PassSaEdit.Text.SetQuietly(shown);
      form.PassSaEdit.Modified = true;
      break;
  }
  secrets.failProtect = c.protectFails;
  Close();
  const std::optional<std::wstring> written = profileFile.Find(L"general", L"PassSa");
  switch (c.written) {
    case Written::Exactly:
      EXPECT_EQ(written, c.value);
      break;
    case Written::NewProtectedValueOf:
      ASSERT_TRUE(written.has_value());
      EXPECT_THAT(*written, StartsWith(kProtectedPasswordMarker));
      EXPECT_NE(written, c.stored);
      // Bound to the server that the window names.
      EXPECT_EQ(OpenPassword(secrets, *written, form.ServerEdit.Text).form, PasswordForm::Bound);
      EXPECT_EQ(RevealPassword(secrets, *written, form.ServerEdit.Text), c.value);
      break;
    case Written::NoKey:
      EXPECT_EQ(written, std::nullopt);
      break;
  }
}

// The fake store's value of the password "ab" protected the earlier way, bound to nothing; the same bound
// to the server that the window starts with, and bound to another one; one it cannot read (another
// account's); one that is damaged.
const std::wstring kReadable = L"DPAPI:pQBiAGE=";
std::wstring BoundTo(const std::wstring& server) {
  FakeSecretStore store;
  return *ProtectPassword(store, L"ab", server);
}
const std::wstring kBound = BoundTo(L"localhost");
const std::wstring kBoundElsewhere = BoundTo(L"db1");
const std::wstring kForeign = L"DPAPI:AGI=";
const std::wstring kDamaged = L"DPAPI:pQBi*GE=";

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredPasswordTest,
    ::testing::Values(
        StoredPasswordCase{"ForeignKept", kForeign, Field::Untouched, false, Written::Exactly, kForeign},
        StoredPasswordCase{"DamagedKept", kDamaged, Field::Untouched, false, Written::Exactly, kDamaged},
        StoredPasswordCase{"BoundKept", kBound, Field::Untouched, false, Written::Exactly, kBound},
        StoredPasswordCase{"BoundElsewhereKept", kBoundElsewhere, Field::Untouched, false, Written::Exactly,
                           kBoundElsewhere},
        StoredPasswordCase{"BoundElsewhereRetyped", kBoundElsewhere, Field::Retyped, false,
                           Written::NewProtectedValueOf, L"new пароль"},
        // Protected the earlier way: it opens, and the close binds it.
        StoredPasswordCase{"UnboundBound", kReadable, Field::Untouched, false, Written::NewProtectedValueOf,
                           L"ab"},
        StoredPasswordCase{"ForeignRetyped", kForeign, Field::Retyped, false, Written::NewProtectedValueOf,
                           L"new пароль"},
        StoredPasswordCase{"ReadableRetyped", kReadable, Field::Retyped, false, Written::NewProtectedValueOf,
                           L"new пароль"},
        // Typing and deleting again over a password that cannot be read is a deliberate empty password.
        StoredPasswordCase{"ForeignClearedByHand", kForeign, Field::TypedAndDeleted, false,
                           Written::NewProtectedValueOf, L""},
        StoredPasswordCase{"PlainProtected", L"Secret 1", Field::Untouched, false,
                           Written::NewProtectedValueOf, L"Secret 1"},
        StoredPasswordCase{"AbsentProtected", std::nullopt, Field::Untouched, false,
                           Written::NewProtectedValueOf, L""},
        // Protection that fails never writes the password, and never replaces the file's value by nothing.
        StoredPasswordCase{"FailedProtectionKeepsReadable", kReadable, Field::Retyped, true, Written::Exactly,
                           kReadable},
        StoredPasswordCase{"FailedProtectionKeepsForeign", kForeign, Field::TypedAndDeleted, true,
                           Written::Exactly, kForeign},
        StoredPasswordCase{"FailedProtectionKeepsPlain", L"Secret 1", Field::Untouched, true,
                           Written::Exactly, L"Secret 1"},
        StoredPasswordCase{"FailedProtectionAddsNothing", std::nullopt, Field::Retyped, true, Written::NoKey,
                           L""}),
    [](const ::testing::TestParamInfo<StoredPasswordCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavel::test
