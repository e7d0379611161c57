#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Error.h"
#include "profiles/ConnectionString.h"
#include "support/FormFixture.h"

namespace kavel::test {
namespace {

// Follows the server in each composed string. It is a std::wstring because two wide literals held
// as pointers cannot be joined with "+", while a pointer and a std::wstring can.
const std::wstring kTail =
    L";Use Procedure for Prepare=1;Auto Translate=True;Packet Size=4096;Use Encryption for Data=False;"
    L"Tag with column collation when possible=False";

TEST(ConnectionString, ComposesTheSevenPiecesAndQuotesOnlyValuesThatCouldAddSettings) {
  struct Case {
    const wchar_t *index, *server, *password, *expected;
  };
  // Each expected text ends with the server; kTail is joined to it at the comparison. The index is
  // quoted together with its prefix: "680011;Data Source=evil" is written as "DB680011;Data
  // Source=evil" inside one pair of quotes.
  const Case cases[] = {
      {L"680011", L"localhost", L"secret",
       L"Provider=SQLOLEDB.1;Password=secret;Persist Security Info=True;User ID=sa;Initial Catalog=DB680011;"
       L"Data Source=localhost"},
      // An empty password puts the third piece right behind the first.
      {L"680011", L"localhost", L"",
       L"Provider=SQLOLEDB.1;Password=;Persist Security Info=True;User ID=sa;Initial Catalog=DB680011;"
       L"Data Source=localhost"},
      {L"680011", L"localhost", L"a;b=c",
       L"Provider=SQLOLEDB.1;Password=\"a;b=c\";Persist Security Info=True;User ID=sa;"
       L"Initial Catalog=DB680011;Data Source=localhost"},
      {L"680011", L"srv;Initial Catalog=master", L"pw",
       L"Provider=SQLOLEDB.1;Password=pw;Persist Security Info=True;User ID=sa;Initial Catalog=DB680011;"
       L"Data Source=\"srv;Initial Catalog=master\""},
      {L"680011;Data Source=evil", L"localhost", L"pw",
       L"Provider=SQLOLEDB.1;Password=pw;Persist Security Info=True;User ID=sa;"
       L"Initial Catalog=\"DB680011;Data Source=evil\";Data Source=localhost"},
      // Texts are taken as typed: no trimming, and "=" alone needs no quotes.
      {L"680011", L"SRV\\SQL2019", L"x=y",
       L"Provider=SQLOLEDB.1;Password=x=y;Persist Security Info=True;User ID=sa;Initial Catalog=DB680011;"
       L"Data Source=SRV\\SQL2019"},
      // A trailing blank stays where the provider has always dropped it.
      {L"680011 ", L"localhost ", L"secret ",
       L"Provider=SQLOLEDB.1;Password=secret ;Persist Security Info=True;User ID=sa;"
       L"Initial Catalog=DB680011 ;Data Source=localhost "},
      // A "=" right behind "Password=" or "Data Source=" would join the key.
      {L"680011", L"==x", L"==abc",
       L"Provider=SQLOLEDB.1;Password=\"==abc\";Persist Security Info=True;User ID=sa;"
       L"Initial Catalog=DB680011;Data Source=\"==x\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComposeConnectionString(c.index, c.server, c.password), c.expected + kTail) << c.expected;
  }
}

struct QuoteCase {
  const wchar_t* typed;
  const wchar_t* written;  // what stands after "Key="
};

// Goes through std::wstring because GoogleTest prints a bare wide pointer with its address, which
// can differ from run to run.
void PrintTo(const QuoteCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::wstring(c.typed));
}

class QuoteConnectionValueTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteConnectionValueTest, QuotesOnlyWhatAReaderWouldNotReadAsIntended) {
  // The comparison is exact, so quotes added without need fail the test just as missing ones do.
  EXPECT_EQ(QuoteConnectionValue(GetParam().typed), GetParam().written);
}

// Without a name function the cases are numbered by position, so a case put in between renumbers
// those behind it. The typed texts could not serve as names, since they hold blanks, quotes and
// other characters that a test name may not have.
INSTANTIATE_TEST_SUITE_P(
    AsTyped, QuoteConnectionValueTest,
    ::testing::Values(QuoteCase{L"plain", L"plain"}, QuoteCase{L"", L""}, QuoteCase{L"in side", L"in side"},
                      // Blanks at the edges stay: the provider drops them, as it always has.
                      QuoteCase{L" lead", L" lead"}, QuoteCase{L"trail\t", L"trail\t"},
                      QuoteCase{L"localhost ", L"localhost "}, QuoteCase{L"  ", L"  "},
                      // Only a "=" right behind the key's own joins the key.
                      QuoteCase{L"x=y", L"x=y"}, QuoteCase{L" =x", L" =x"},
                      // A quote is a quoted value's start only as the first character after blanks.
                      QuoteCase{L"it's", L"it's"}, QuoteCase{L"say \"hi\"", L"say \"hi\""},
                      QuoteCase{L"{braced}", L"{braced}"}, QuoteCase{L"Пароль", L"Пароль"}));

// The rows also fix which quotes are used. Double quotes enclose a;b and 'single'; a text that
// starts with a double quote and has no single one goes into single quotes; one with both kinds
// gets double quotes with the inner one doubled, so "both' is written as """both'".
INSTANTIATE_TEST_SUITE_P(
    Quoted, QuoteConnectionValueTest,
    ::testing::Values(QuoteCase{L"a;b", L"\"a;b\""}, QuoteCase{L";", L"\";\""}, QuoteCase{L"=x", L"\"=x\""},
                      QuoteCase{L"==abc", L"\"==abc\""}, QuoteCase{L"=", L"\"=\""},
                      // A quoted value keeps every blank inside its quotes, so those at the edges go first.
                      QuoteCase{L" a;b\t", L"\"a;b\""}, QuoteCase{L"= x ", L"\"= x\""},
                      QuoteCase{L"'single'", L"\"'single'\""}, QuoteCase{L" 'x", L"\"'x\""},
                      QuoteCase{L"\"say\" hi", L"'\"say\" hi'"}, QuoteCase{L"\"both'", L"\"\"\"both'\""}));

class ConnectionTest : public FormTest {
 protected:
  // Leaves the form filled in but not connected, so a test can still change a field or set an
  // error before its first Click().
  ConnectionTest() {
    form.IndexEdit.Text = L"680011";
    form.ServerEdit.Text = L"localhost";
    form.PassSaEdit.Text = L"secret";
    // Two rows of seven values, one per grid column. Once loaded they make RowCount 3 with the
    // header, and 680011-01 stands in Cells[0][1], column first and row second.
    query.table = {{L"680011-01", 1, L"Honeywell", 1, L"АТОЛ", 2, L"МЕРА ВП 3-30"},
                   {L"680011-02", 0, L"", 0, L"", 0, L""}};
  }
  // The same button connects and disconnects, so a second call after a successful one takes the
  // connection down again.
  void Click() { form.BitBtn1Click(&form.BitBtn1); }
};

// Names the preparation and the clicks of a case; the switch in the test below carries them out.
enum class Road {
  Connect,
  ConnectThenDisconnect,
  OpenFails,
  LoadFails,
  LoadAndCloseFail,
  OpenBehindTheCaption
};

struct StateCase {
  const char* name;
  Road road;
  const wchar_t* caption;
  TColor captionColor;
  bool fieldsEnabled;  // the three edit fields; the three buttons are the opposite
  const wchar_t* status;
  TColor statusColor;
  bool open;
  // Counts the header: 3 with both rows loaded, 2 without data, because one blank row stays below
  // the header.
  int rowCount;
  // Column 0 of the first row below the header, empty when no row is loaded.
  const wchar_t* firstId;
};

void PrintTo(const StateCase& c, std::ostream* os) {
  *os << c.name;
}

// ConnectionTest already brings the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would add that base a second time.
class ConnectionStates : public ConnectionTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ConnectionStates, CaptionColorsLockingAndStatusFollowTheRoad) {
  const StateCase& c = GetParam();
  switch (c.road) {
    case Road::Connect:
      Click();
      break;
    case Road::ConnectThenDisconnect:
      Click();
      Click();
      break;
    case Road::OpenFails:
      connection.openError = L"Login failed for user 'sa'.";
      Click();
      break;
    case Road::LoadFails:
      query.failAt = {1, L"Invalid object name 'RETAILHARDWAREPROFILE'."};
      Click();
      break;
    case Road::LoadAndCloseFail:
      query.failAt = {1, L"Invalid object name 'RETAILHARDWAREPROFILE'."};
      connection.closeError = L"[Microsoft][ODBC Driver Manager] Invalid transaction state";
      Click();
      break;
    case Road::OpenBehindTheCaption:
      connection.open = true;  // the caption still reads as at start
      Click();
      break;
  }
  EXPECT_EQ(form.BitBtn1.Caption.get(), c.caption);
  EXPECT_EQ(form.BitBtn1.Font.Color.get(), c.captionColor);
  for (TEdit* field : {&form.IndexEdit, &form.ServerEdit, &form.PassSaEdit}) {
    EXPECT_EQ(field->Enabled.get(), c.fieldsEnabled) << field->Name();
  }
  for (TButton* button : {&form.BitBtn2, &form.BitBtn5, &form.Button3}) {
    EXPECT_EQ(button->Enabled.get(), !c.fieldsEnabled) << button->Name();
  }
  EXPECT_EQ(form.StatusBar1.SimpleText.get(), c.status);
  EXPECT_EQ(form.StatusBar1.Font.Color.get(), c.statusColor);
  EXPECT_EQ(connection.open, c.open);
  EXPECT_EQ(form.StringGrid1.RowCount, c.rowCount);
  EXPECT_EQ(form.StringGrid1.Cells[0][1].get(), c.firstId);
}

// Caption colour tells apart states that share the same caption text: black after a disconnect,
// red after a failure. After a failed load the connection has to be closed as well, otherwise the
// next click would disconnect instead of trying again.
INSTANTIATE_TEST_SUITE_P(
    Roads, ConnectionStates,
    ::testing::Values(
        StateCase{"Connected", Road::Connect, L"Отключить", clGreen, false, L"", clDefault, true, 3,
                  L"680011-01"},
        StateCase{"Disconnected", Road::ConnectThenDisconnect, L"Соеденить", clBlack, true, L"", clDefault,
                  false, 2, L""},
        StateCase{"OpenFailed", Road::OpenFails, L"Соеденить", clRed, true, L"Login failed for user 'sa'.",
                  clRed, false, 2, L""},
        // The connection that opened but could not load is closed again, so the next click connects.
        StateCase{"LoadFailed", Road::LoadFails, L"Соеденить", clRed, true,
                  L"Invalid object name 'RETAILHARDWAREPROFILE'.", clRed, false, 2, L""},
        // A close that fails as well changes nothing of that: the load's error is the one shown.
        StateCase{"LoadAndCloseFailed", Road::LoadAndCloseFail, L"Соеденить", clRed, true,
                  L"Invalid object name 'RETAILHARDWAREPROFILE'.", clRed, false, 2, L""},
        StateCase{"OpenWhateverTheCaption", Road::OpenBehindTheCaption, L"Соеденить", clBlack, true, L"",
                  clDefault, false, 2, L""}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(ConnectionTest, ConnectOpensThenLoadsOnceWithTheFieldsOfThatMoment) {
  Click();
  EXPECT_EQ(
      connection.connectionString,
      L"Provider=SQLOLEDB.1;Password=secret;Persist Security Info=True;User ID=sa;Initial Catalog=DB680011;"
      L"Data Source=localhost" +
          kTail);
  // Stops the test here if the log is too short, because the next line reads its first entry by
  // index.
  ASSERT_GE(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[0], L"db open");
  // Counts the SELECT statements alone, so other log entries do not matter; a second one would
  // mean that the grid was loaded twice for one click.
  EXPECT_EQ(std::count_if(log.entries.begin(), log.entries.end(),
                          [](const std::wstring& e) { return e.starts_with(L"sql SELECT"); }),
            1);
}

TEST_F(ConnectionTest, AfterALoadAndACloseThatFailedTheNextClickConnects) {
  query.failAt = {1, L"Invalid object name 'RETAILHARDWAREPROFILE'."};
  connection.closeError = L"[Microsoft][ODBC Driver Manager] Invalid transaction state";
  Click();
  // The rest makes sense only from a closed connection, since a click on an open one disconnects.
  ASSERT_FALSE(connection.open);
  query.failAt.reset();
  connection.closeError.reset();
  // The log still holds the failed attempt. Emptied, its first entry is the first call of the
  // second click, which shows that this click opened the connection.
  log.entries.clear();
  Click();
  EXPECT_EQ(log.entries.front(), L"db open");
  EXPECT_TRUE(connection.open);
  EXPECT_EQ(form.BitBtn1.Caption.get(), L"Отключить");
  EXPECT_EQ(form.StringGrid1.Cells[0][1].get(), L"680011-01");
}

// Whatever takes the rows that the drop-down was opened on also closes and hides it, so that no pick can
// land in a cell of the rows that come after.
enum class RowsGo { Reload, FailedReload, Disconnect, FailedDisconnect, FailedLoadAtConnect };

struct DropDownCase {
  const char* name;
  RowsGo road;
};

void PrintTo(const DropDownCase& c, std::ostream* os) {
  *os << c.name;
}

class DropDownWhenRowsGo : public ConnectionTest, public ::testing::WithParamInterface<DropDownCase> {
 protected:
  // Presses the left button in column 2 of the first data row, two pixels inside the cell's
  // corner. It returns void because the ASSERT macros leave a function by a plain return; they end
  // this helper and not the test that calls it.
  void OpenDropDownOnRow1() {
    const TRect cell = form.StringGrid1.CellRect(2, 1);
    form.StringGrid1MouseUp(&form.StringGrid1, TMouseButton::mbLeft, 0, cell.left + 2, cell.top + 2);
    ASSERT_TRUE(form.cbx1.Visible.get());
    ASSERT_TRUE(form.cbx1.DroppedDown.get());
  }
};

TEST_P(DropDownWhenRowsGo, TheListIsClosedAndHidden) {
  form.ScanersList = L",Honeywell";
  // Runs in three steps: this switch puts rows into the grid, the drop-down is opened on one of
  // them, and the second switch takes the rows away. The drop-down has to be open in between, or
  // the checks at the end would prove nothing.
  switch (GetParam().road) {
    case RowsGo::Reload:
    case RowsGo::FailedReload:
    case RowsGo::Disconnect:
    case RowsGo::FailedDisconnect:
      Click();
      break;
    case RowsGo::FailedLoadAtConnect:
      // A first connect whose load breaks after one row leaves that row, and the connection closed.
      query.failAfterRows = {1, L"Conversion failed."};
      Click();
      // Closed, but with a row still in the grid to open the drop-down on. The Click() in the
      // second switch therefore connects again instead of disconnecting.
      ASSERT_FALSE(connection.open);
      break;
  }
  OpenDropDownOnRow1();
  switch (GetParam().road) {
    case RowsGo::Reload:
      form.BitBtn5Click(&form.BitBtn5);
      break;
    case RowsGo::FailedReload:
      query.failAt = {2, L"Connection failure"};
      // The reload lets the error out to its caller, whereas the connect button puts it into the
      // status line. The drop-down must be gone even though the handler ends by an exception.
      EXPECT_THROW(form.BitBtn5Click(&form.BitBtn5), Error);
      break;
    case RowsGo::Disconnect:
      Click();
      break;
    case RowsGo::FailedDisconnect:
      // The close itself fails and its text reaches the status line; the drop-down has to go all
      // the same.
      connection.closeError = L"Connection failure";
      Click();
      EXPECT_EQ(form.StatusBar1.SimpleText.get(), L"Connection failure");
      break;
    case RowsGo::FailedLoadAtConnect:
      // Removes the first failure, so that the second load breaks through failAt and not after a
      // row again.
      query.failAfterRows.reset();
      query.failAt = {2, L"Connection failure"};
      Click();
      EXPECT_EQ(form.StatusBar1.SimpleText.get(), L"Connection failure");
      break;
  }
  EXPECT_FALSE(form.cbx1.DroppedDown.get());
  EXPECT_FALSE(form.cbx1.Visible.get());
}

INSTANTIATE_TEST_SUITE_P(Roads, DropDownWhenRowsGo,
                         ::testing::Values(DropDownCase{"Reload", RowsGo::Reload},
                                           DropDownCase{"FailedReload", RowsGo::FailedReload},
                                           DropDownCase{"Disconnect", RowsGo::Disconnect},
                                           DropDownCase{"FailedDisconnect", RowsGo::FailedDisconnect},
                                           DropDownCase{"FailedLoadAtConnect", RowsGo::FailedLoadAtConnect}),
                         [](const ::testing::TestParamInfo<DropDownCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ConnectionTest, DisconnectLeavesTheHeaderAndOneEmptyRow) {
  // The header text is written by the test itself, to show that a disconnect leaves row 0 alone.
  form.StringGrid1.Cells[0][0] = L"Номер окна";
  Click();
  // An edit that was not saved, in the second data row. RowCount falls from 3 to 2, so this row
  // goes altogether, while row 1 stays and must come out blank in all seven columns.
  form.StringGrid1.Cells[6][2] = L"edited";
  Click();
  EXPECT_EQ(form.StringGrid1.RowCount, 2);
  EXPECT_EQ(form.StringGrid1.Cells[0][0].get(), L"Номер окна");
  for (int col = 0; col < 7; ++col) EXPECT_EQ(form.StringGrid1.Cells[col][1].get(), L"") << col;
  // The close is the last call in the log, so nothing is asked of the database after it.
  EXPECT_EQ(log.entries.back(), L"db close");
}

// A success changes the text of the status line but not its colour: the red set by the first
// failure stays through a later connect and a later save. The button's own colour does change, to
// green.
TEST_F(ConnectionTest, StatusLineStaysRedAfterALaterSuccess) {
  connection.openError =
      L"[DBNETLIB][ConnectionOpen (Connect()).]SQL Server does not exist or access denied.";
  form.ServerEdit.Text = L"wronghost";
  Click();
  connection.openError.reset();
  form.ServerEdit.Text = L"localhost";
  Click();
  EXPECT_TRUE(connection.open);
  // The ";" belongs to the search, so that the value must be exactly localhost and not merely
  // start with it.
  EXPECT_NE(connection.connectionString.find(L"Data Source=localhost;"), std::wstring::npos);
  EXPECT_EQ(form.BitBtn1.Font.Color.get(), clGreen);
  EXPECT_EQ(form.StatusBar1.SimpleText.get(), L"");
  EXPECT_EQ(form.StatusBar1.Font.Color.get(), clRed);

  // Saving writes its own message into the status line, which shows in the red left from the
  // failed connect.
  form.BitBtn2Click(&form.BitBtn2);
  EXPECT_EQ(form.StatusBar1.SimpleText.get(), L"Изменения успешно внесены в БД!");
  EXPECT_EQ(form.StatusBar1.Font.Color.get(), clRed);
}

}  // namespace
}  // namespace kavel::test
