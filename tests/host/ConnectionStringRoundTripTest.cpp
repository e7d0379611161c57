// The connection bar's texts composed, read back and translated for the ODBC driver: whatever they hold,
// the driver gets one server, one database, one login and one password, each as intended.
#include "support/ConnectionStringRoundTrip.h"

#include <gtest/gtest.h>

namespace kavel::test {
namespace {

struct RoundTripCase {
  // Becomes the suffix of the test's name, so it must be unique in the suite and made of letters,
  // digits and underscores.
  const char* name;
  std::wstring index;
  std::wstring server;
  std::wstring password;
};

// GoogleTest finds this overload through the namespace of RoundTripCase; without it a failing case
// would be printed as the raw bytes of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
  *os << c.name;
}

class ConnectionStringRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ConnectionStringRoundTripTest, TheDriverGetsTheIntendedValuesAndNothingElse) {
  const RoundTripCase& c = GetParam();
  // An empty optional is the pass; otherwise it holds the reason. PrintToString is needed below
  // because a narrow message stream cannot take wide text as it is.
  const auto failure = CheckConnectionStringRoundTrip(c.index, c.server, c.password);
  EXPECT_FALSE(failure.has_value()) << ::testing::PrintToString(failure.value_or(L"")) << "\n  composed: "
                                    << ::testing::PrintToString(
                                           ComposeConnectionString(c.index, c.server, c.password));
}

// The same character can matter in one field and not in another. "=" as index becomes "DB=",
// behind the prefix, while as server or password it stands right behind the key's own "=". Braces
// matter one step later: an ODBC value written as bare {srv} would be read back as srv, so the
// translation has to tell typed braces from its own.
INSTANTIATE_TEST_SUITE_P(
    Tricky, ConnectionStringRoundTripTest,
    ::testing::Values(RoundTripCase{"Plain", L"680011", L"localhost", L"secret"},
                      RoundTripCase{"AllEmpty", L"", L"", L""},
                      RoundTripCase{"EdgeBlanks", L" 680011 ", L"localhost ", L"\tsecret "},
                      RoundTripCase{"OnlyBlanks", L"  ", L" \t ", L"\r\n"},
                      RoundTripCase{"LeadingEquals", L"680011", L"=x", L"=x"},
                      RoundTripCase{"DoubledLeadingEquals", L"680011", L"==x", L"==abc"},
                      RoundTripCase{"EqualsAlone", L"=", L"=", L"="},
                      RoundTripCase{"EqualsAfterBlank", L"680011", L" =x", L" ==x"},
                      RoundTripCase{"EqualsInside", L"68=0011", L"a==b", L"x=y="},
                      RoundTripCase{"Separators", L"680011;Data Source=evil", L"srv;Initial Catalog=master",
                                    L"a;Password=b;"},
                      RoundTripCase{"SeparatorsWithEdgeBlanks", L"680011 ;", L" ;srv ", L" ; "},
                      RoundTripCase{"DoubleQuotes", L"\"", L"\"srv\"", L"say \"hi\""},
                      RoundTripCase{"SingleQuotes", L"'", L"'srv'", L"it's"},
                      RoundTripCase{"BothQuotes", L"\"'", L"\"'\"", L"'\"'\"\"''"},
                      RoundTripCase{"QuoteAfterBlanks", L"680011", L"  \"srv", L" 'pw"},
                      RoundTripCase{"Braces", L"{680011}", L"{srv}", L"}{"},
                      RoundTripCase{"ClosingBraces", L"}}", L"x}", L"}}}"},
                      RoundTripCase{"EverythingAtOnce", L"6;8='0\"0{1}1", L" =;'\"{} ", L"Kav;el}{=\"'-2"},
                      RoundTripCase{"NonLatin", L"680011", L"СЕРВЕР-1", L"Пароль Ω€✓ 日本 \U0001F511"},
                      RoundTripCase{"ControlCharacters", L"\x01", L"srv\x7f", L"\x1bpw\x02"}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

// The property catches the faults that typed text used to cause: the letter of the provider's string,
// every value put in unquoted, loses or changes a setting for these texts, and is right for a plain one.
TEST(ConnectionStringRoundTrip, TheCheckFindsWhatUnquotedTextsDo) {
  // Puts the texts between fixed pieces with nothing escaped, so a ";" in a text ends its value
  // early and a "=" at its start touches the key's "=".
  const auto letter = [](const std::wstring& index, const std::wstring& server,
                         const std::wstring& password) {
    return L"Provider=SQLOLEDB.1;Password=" + password + L";Persist Security Info=True;User ID=sa;" +
           L"Initial Catalog=DB" + index + L";Data Source=" + server +
           L";Use Procedure for Prepare=1;Auto Translate=True;Packet Size=4096;Use Encryption for Data=False;"
           L"Tag with column collation when possible=False";
  };
  struct Case {
    const wchar_t *index, *server, *password;
    bool holds;
  } cases[] = {
      {L"680011", L"localhost ", L" secret", true},
      {L"680011", L"localhost", L"==abc", false},  // no password at all
      {L"680011", L"==x", L"pw", false},           // no server
      {L"680011", L"=x", L"pw", false},            // no string at all
      {L"680011", L"localhost", L"a;Data Source=evil", false},
      {L"680011", L"localhost", L"'quoted'", false},  // the quotes go
  };
  // For the password "==abc" the string reads "Password===abc". A doubled "=" belongs to the key,
  // which becomes "Password=" with the value abc, so PWD does not get the typed text and the check
  // must object.
  for (const Case& c : cases) {
    const auto failure =
        CheckComposedConnectionString(letter(c.index, c.server, c.password), c.index, c.server, c.password);
    // Both directions count: a harmful text that the check lets pass fails the test just like a
    // harmless one that it rejects.
    EXPECT_EQ(!failure.has_value(), c.holds) << ::testing::PrintToString(std::wstring(c.password)) << " "
                                             << ::testing::PrintToString(failure.value_or(L""));
  }
}

TEST(ConnectionStringRoundTrip, OdbcStringsAreReadAsTheDriverReadsThem) {
  // Inside braces a ";" is plain text and "}}" is one "}", so {a;}}b} gives a;}b. "X=" at the very
  // end still gives an entry, with an empty value.
  const auto read = ReadOdbcConnectionString(L"DRIVER={SQL Server};PWD={a;}}b};UID=sa;X=");
  ASSERT_TRUE(read.has_value());
  const std::vector<OdbcAttribute> expected{
      {L"DRIVER", L"SQL Server"}, {L"PWD", L"a;}b"}, {L"UID", L"sa"}, {L"X", L""}};
  EXPECT_EQ(*read, expected);
  // In turn: a brace that is not closed, text behind the closing brace, and a ";" that comes
  // before the first "=".
  for (const wchar_t* malformed : {L"PWD={open", L"PWD={a}b", L"NOEQUALS;UID=sa"}) {
    EXPECT_FALSE(ReadOdbcConnectionString(malformed).has_value())
        << ::testing::PrintToString(std::wstring(malformed));
  }
}

}  // namespace
}  // namespace kavel::test
