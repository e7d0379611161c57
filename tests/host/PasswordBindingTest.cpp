// The stored password is for the server and login it was typed for: a settings file whose server was
// changed behind the window's back gets an empty password field, and the connect sends nothing there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/Unit1.h"
#include "fakes/FakePlatform.h"
#include "platform/Error.h"

namespace kavel::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class PasswordBindingTest : public ::testing::Test, protected FakePlatform {
 protected:
  // One run of the tool up to its close, with what the user types first.
  struct Typed {
    std::wstring server, password;
  };
  std::wstring RunAndClose(const Typed* typed = nullptr) {
    TForm1 window{nullptr, ports};
    window.FormCreate(&window);
    std::wstring shown = window.PassSaEdit.Text;
    if (typed != nullptr) {
      window.ServerEdit.Text = typed->server;
      window.PassSaEdit.Text = typed->password;
    }
    bool canClose = true;
    window.FormCloseQuery(&window, canClose);
    return shown;
  }
  std::wstring ShownAtStart() {
    TForm1 window{nullptr, ports};
    window.FormCreate(&window);
    return window.PassSaEdit.Text;
  }
  std::wstring Stored() { return profileFile.Find(L"general", L"PassSa").value_or(L"<absent>"); }
  void EditServerInTheFile(const std::wstring& server) { profileFile.Set(L"general", L"Server", server); }
};

TEST_F(PasswordBindingTest, AServerChangedInTheFileGetsAnEmptyFieldAndTheConnectSendsNothing) {
  const Typed typed{L"db1", L"Secret-1"};
  RunAndClose(&typed);
  const std::wstring stored = Stored();
  EditServerInTheFile(L"elsewhere.example");

  TForm1 window{nullptr, ports};
  window.FormCreate(&window);
  EXPECT_EQ(window.ServerEdit.Text.get(), L"elsewhere.example");
  EXPECT_EQ(window.PassSaEdit.Text.get(), L"");
  window.BitBtn1Click(&window.BitBtn1);
  EXPECT_THAT(connection.connectionString, HasSubstr(L"Data Source=elsewhere.example"));
  EXPECT_THAT(connection.connectionString, HasSubstr(L"Password=;"));
  EXPECT_THAT(connection.connectionString, Not(HasSubstr(L"Secret-1")));
  // Disconnects again, as an engineer does before closing the window.
  window.BitBtn1Click(&window.BitBtn1);
  EXPECT_FALSE(window.ADOConnection1.Connected());
  bool canClose = true;
  window.FormCloseQuery(&window, canClose);
  // Kept, as another account's password is, for the server it is bound to.
  EXPECT_EQ(Stored(), stored);

  EditServerInTheFile(L"db1");
  EXPECT_EQ(ShownAtStart(), L"Secret-1");
}

TEST_F(PasswordBindingTest, AServerTypedInTheWindowWithThePasswordKeepsBoth) {
  EditServerInTheFile(L"db1");
  const Typed typed{L"SITE-SQL", L"Пароль 2"};
  RunAndClose(&typed);
  TForm1 window{nullptr, ports};
  window.FormCreate(&window);
  EXPECT_EQ(window.ServerEdit.Text.get(), L"SITE-SQL");
  EXPECT_EQ(window.PassSaEdit.Text.get(), L"Пароль 2");
  // Bound to that server, exactly: not to the one the file named before, nor to another spelling.
  for (const wchar_t* other : {L"db1", L"site-sql", L"\" SITE-SQL\""}) {
    EditServerInTheFile(other);
    EXPECT_EQ(ShownAtStart(), L"") << other;
  }
}

TEST_F(PasswordBindingTest, APasswordProtectedTheEarlierWayOpensOnceAndIsWrittenBound) {
  // The fake store's value of "ab" protected with no binding, as every close wrote it before.
  const std::wstring earlier = L"DPAPI:pQBiAGE=";
  EditServerInTheFile(L"db1");
  profileFile.Set(L"general", L"PassSa", earlier);
  EXPECT_EQ(RunAndClose(), L"ab");
  EXPECT_NE(Stored(), earlier);
  EXPECT_EQ(ShownAtStart(), L"ab");
  EditServerInTheFile(L"elsewhere.example");
  EXPECT_EQ(ShownAtStart(), L"");
}

// Bound to nothing, such a value opens for whatever server the file names, and the connect sends it there,
// until a close succeeds in writing it bound; a close that fails leaves it as it was.
TEST_F(PasswordBindingTest, APasswordProtectedTheEarlierWayOpensForAnyServerUntilACloseSucceeds) {
  const std::wstring earlier = L"DPAPI:pQBiAGE=";
  profileFile.Set(L"general", L"PassSa", earlier);
  for (const std::wstring server : {L"db1", L"elsewhere.example"}) {
    EditServerInTheFile(server);
    TForm1 window{nullptr, ports};
    window.FormCreate(&window);
    EXPECT_EQ(window.PassSaEdit.Text.get(), L"ab") << server;
    window.BitBtn1Click(&window.BitBtn1);
    EXPECT_THAT(connection.connectionString, HasSubstr(L"Data Source=" + server + L";"));
    EXPECT_THAT(connection.connectionString, HasSubstr(L"Password=ab;"));
    // Disconnects, so that the next window's click connects.
    window.BitBtn1Click(&window.BitBtn1);
    profileFile.failReplace = true;
    bool canClose = true;
    EXPECT_THROW(window.FormCloseQuery(&window, canClose), Error) << server;
    profileFile.failReplace = false;
    EXPECT_EQ(Stored(), earlier) << server;
  }
}

}  // namespace
}  // namespace kavel::test
