// The OLE DB style connection string of the connect button, read and turned into the ODBC string for the
// driver "SQL Server".
#include "platform/odbc/OdbcConnectionString.h"

#include <gtest/gtest.h>

#include "platform/Error.h"

namespace kavel::odbc {
namespace {

// Renders wide text through the test framework's printer, so that the narrow failure messages
// below can show it.
std::string Printable(const std::wstring& text) {
  return testing::PrintToString(text);
}

// It starts with a semicolon because it is glued straight behind a value: after "Data Source=" it
// ends an empty server name. Of its settings, just Auto Translate and Use Encryption for Data
// reappear in the expected strings, as AutoTranslate=yes and Encrypt=no.
const std::wstring kProviderTail =
    L";Use Procedure for Prepare=1;Auto Translate=True;Packet Size=4096;Use Encryption for Data=False;Tag "
    L"with "
    L"column collation when possible=False";

// The expected settings follow one fixed order, whatever the order of the input. A key that is
// absent yields no setting, while a key with an empty value yields an empty one: "Data Source=;"
// gives "SERVER=;", but the string without a Data Source gives no SERVER at all.
TEST(OdbcConnectionStringTest, TranslatesTheConnectButtonsString) {
  struct Case {
    std::wstring oleDb;
    std::wstring odbc;
  } cases[] = {
      {L"Provider=SQLOLEDB.1;Password=secret;Persist Security Info=True;User ID=sa;Initial "
       L"Catalog=DB680011;Data "
       L"Source=localhost" +
           kProviderTail,
       L"DRIVER={SQL "
       L"Server};SERVER=localhost;DATABASE=DB680011;UID=sa;PWD=secret;AutoTranslate=yes;Encrypt=no"},
      // An empty password field puts the next setting right behind "Password=".
      {L"Provider=SQLOLEDB.1;Password=;Persist Security Info=True;User ID=sa;Initial Catalog=DB;Data "
       L"Source=" +
           kProviderTail,
       L"DRIVER={SQL Server};SERVER=;DATABASE=DB;UID=sa;PWD=;AutoTranslate=yes;Encrypt=no"},
      {L"Data Source=srv\\SQLEXPRESS;Initial Catalog=DB 680011;User ID=sa;Password=Пароль",
       L"DRIVER={SQL Server};SERVER=srv\\SQLEXPRESS;DATABASE=DB 680011;UID=sa;PWD=Пароль"},
      // Keys in any case, blanks around keys and plain values ignored, the last of a repeated key counts.
      {L"  user id = sa ; PASSWORD= one ;password=two;;DATA SOURCE=a;Data Source=b;Auto Translate=False",
       L"DRIVER={SQL Server};SERVER=b;UID=sa;PWD=two;AutoTranslate=no"},
      {L"Integrated Security=SSPI;Data Source=.", L"DRIVER={SQL Server};SERVER=.;Trusted_Connection=yes"},
      {L"", L"DRIVER={SQL Server}"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToOdbcConnectionString(c.oleDb), c.odbc) << Printable(c.oleDb);
}

// A value with a semicolon, an equals sign or an outer blank comes out in braces, and a closing
// brace inside it is doubled. So the two in "x}};DRIVER={Other" become four, and the text stays
// one password instead of naming a second driver. Quotes alone need no braces. In "Pass==word=x"
// the doubled sign belongs to the key, "Pass=word", so it sets no password.
TEST(OdbcConnectionStringTest, QuotedValuesCannotAddSettings) {
  struct Case {
    std::wstring oleDb;
    std::wstring odbc;
  } cases[] = {
      {L"User ID=sa;Password=\"a;Initial Catalog=master\";Initial Catalog=DB680011",
       L"DRIVER={SQL Server};DATABASE=DB680011;UID=sa;PWD={a;Initial Catalog=master}"},
      {L"Password=\"x}};DRIVER={Other\";Data Source=h",
       L"DRIVER={SQL Server};SERVER=h;PWD={x}}}};DRIVER={Other}"},
      {L"Password='it''s \"quoted\"'", L"DRIVER={SQL Server};PWD=it's \"quoted\""},
      {L"Password=\"say \"\"hi\"\"\"", L"DRIVER={SQL Server};PWD=say \"hi\""},
      {L"Password=\" padded \"", L"DRIVER={SQL Server};PWD={ padded }"},
      // A blank at the end alone braces the value too: the driver may cut an unbraced one.
      {L"Password=\"padded \"", L"DRIVER={SQL Server};PWD={padded }"},
      {L"Password=a==b", L"DRIVER={SQL Server};PWD={a==b}"},
      {L"Pass==word=x;Password=y", L"DRIVER={SQL Server};PWD=y"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToOdbcConnectionString(c.oleDb), c.odbc) << Printable(c.oleDb);
}

TEST(OdbcConnectionStringTest, ParsesKeysAndQuotedValues) {
  const auto settings = ParseOleDbConnectionString(L" A==B = 1 ;C='x;y' ; D=\"\" ;E=");
  // Stops the test on a wrong count, since the loop below indexes the four expected pairs by the
  // position in the result.
  ASSERT_EQ(settings.size(), 4u);
  const std::pair<std::wstring, std::wstring> expected[] = {
      {L"A=B", L"1"}, {L"C", L"x;y"}, {L"D", L""}, {L"E", L""}};
  for (std::size_t i = 0; i < settings.size(); ++i) {
    EXPECT_EQ(settings[i].key, expected[i].first);
    EXPECT_EQ(settings[i].value, expected[i].second);
  }
}

// In the last text the doubled quote stands for a quote inside the value, so the value never ends.
// The whole message is compared with a fixed text, so it cannot repeat any of the input, passwords
// included.
TEST(OdbcConnectionStringTest, MalformedStringsAreErrors) {
  for (const wchar_t* text :
       {L"Password=\"unterminated", L"Password=\"a\"b;User ID=sa", L"Password=\"a\"Data Source=h",
        L"NoEquals;User ID=sa", L"=value", L"Password='a'' "}) {
    try {
      ToOdbcConnectionString(text);
      ADD_FAILURE() << Printable(text);
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(),
                L"Format of the initialization string is not valid: it must be Key=Value pairs separated by "
                L"semicolons.");
    }
  }
}

}  // namespace
}  // namespace kavel::odbc
