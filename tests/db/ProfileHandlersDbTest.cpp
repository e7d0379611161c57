// The handlers of the connection bar and the profile page on a TForm1 whose database is the real ODBC port,
// against the private PostgreSQL of tools/pg-test-server; every other port is a fake. What the handlers wrote
// is read back through a session of its own. Natively and, built for Windows, under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "db/support/DbTestSupport.h"

namespace kavel::odbc {
namespace {

using namespace testing_support;
using Row = std::vector<std::wstring>;  // the seven cells of one grid row

constexpr wchar_t kSaved[] = L"Изменения успешно внесены в БД!";

bool Contains(const std::wstring& text, const std::wstring& part) {
  return text.find(part) != std::wstring::npos;
}

class ProfileHandlersTest : public testing::Test, protected RealDatabasePlatform {
 protected:
  void SetUp() override {
    auto read = ReadStand();
    if (!read) GTEST_SKIP() << kNoTestDatabase;
    stand = *read;
    form.FormCreate(&form);
    SetFields(L"680011", stand.host, stand.password);
    observer.Open(ConnectionString(stand.password, L"680011", stand.host));
  }

  void SetFields(const std::wstring& index, const std::wstring& server, const std::wstring& password) {
    form.IndexEdit.Text = index;
    form.ServerEdit.Text = server;
    form.PassSaEdit.Text = password;
  }

  void Click(void (TForm1::*handler)(TObject*), TObject& sender) { (form.*handler)(&sender); }
  void Connect() { Click(&TForm1::BitBtn1Click, form.BitBtn1); }

  // Connected with the site's index, then the rows of another index loaded by the reload button.
  void LoadIndex(const std::wstring& index) {
    form.IndexEdit.Text = index;
    Click(&TForm1::BitBtn5Click, form.BitBtn5);
  }

  int RowCount() const { return form.StringGrid1.RowCount; }
  Row GridRow(int row) {
    Row cells;
    for (int col = 0; col < 7; ++col) cells.push_back(form.StringGrid1.Cells[col][row]);
    return cells;
  }
  std::vector<Row> SortedGridRows() {
    std::vector<Row> rows;
    for (int row = 1; row < form.StringGrid1.RowCount; ++row) rows.push_back(GridRow(row));
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  std::vector<std::wstring> SortedGridIds() {
    std::vector<std::wstring> ids;
    for (int row = 1; row < form.StringGrid1.RowCount; ++row) ids.push_back(form.StringGrid1.Cells[0][row]);
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  // What the server holds, read in a session of its own.
  std::vector<Profile> Stored(const std::wstring& index) { return LoadProfiles(observer.query, index); }
  void Exec(const std::wstring& statement) { testing_support::Exec(observer.query, statement); }
  std::wstring Scalar(const std::wstring& statement) {
    return testing_support::Scalar(observer.query, statement);
  }

  // The connection bar and the profile buttons as the disconnected or failed window shows them.
  void ExpectFieldsOpenAndButtonsOff() {
    for (const TEdit* field : {&form.IndexEdit, &form.ServerEdit, &form.PassSaEdit})
      EXPECT_TRUE(field->Enabled) << Printable(field->Name());
    for (const TButton* button : {&form.BitBtn2, &form.BitBtn5, &form.Button3})
      EXPECT_FALSE(button->Enabled) << Printable(button->Name());
  }

  Stand stand;
  TForm1 form{nullptr, ports};
  Session observer;
};

TEST_F(ProfileHandlersTest, ConnectShowsTheSiteProfilesAsTheServerHoldsThemAndTheNextClickDisconnects) {
  Connect();
  EXPECT_EQ(form.StatusBar1.SimpleText.get(), L"");
  EXPECT_EQ(form.BitBtn1.Caption.get(), L"Отключить");
  EXPECT_TRUE(form.BitBtn1.Font.Color == clGreen);
  EXPECT_TRUE(connection.Connected());
  // NULL integers read as 0, so a NULL scale is off like a 0; NULL names are empty cells.
  const std::vector<Row> site = {
      {L"680011-01", L"1", L"Honeywell Voyager 1450g", L"1", L"АТОЛ 30Ф", L"2", L"МЕРА ВП 3-30"},
      {L"680011-02", L"1", L"Datalogic QuickScan QD2430", L"1", L"АТОЛ 55Ф", L"Выкл.", L""},
      {L"680011-03", L"0", L"", L"1", L"Штрих-М ФР-К", L"1", L"CAS AP-1"},
      {L"680011-04", L"0", L"", L"0", L"", L"Выкл.", L""},
      {L"680011-05", L"1", L"Меркурий 2D", L"0", L"", L"3", L"Масса-К ВПМ"},
  };
  EXPECT_EQ(RowCount(), static_cast<int>(site.size()) + 1);
  EXPECT_EQ(SortedGridRows(), site);
  for (const TEdit* field : {&form.IndexEdit, &form.ServerEdit, &form.PassSaEdit})
    EXPECT_FALSE(field->Enabled) << Printable(field->Name());
  for (const TButton* button : {&form.BitBtn2, &form.BitBtn5, &form.Button3})
    EXPECT_TRUE(button->Enabled) << Printable(button->Name());

  Connect();
  EXPECT_FALSE(connection.Connected());
  EXPECT_EQ(form.BitBtn1.Caption.get(), L"Соеденить");
  EXPECT_TRUE(form.BitBtn1.Font.Color == clBlack);
  EXPECT_EQ(RowCount(), 2);
  EXPECT_EQ(GridRow(1), Row(7));
  ExpectFieldsOpenAndButtonsOff();
}

TEST_F(ProfileHandlersTest, WildcardsTypedInTheIndexKeepTheirLikeMeaning) {
  Connect();
  ASSERT_TRUE(connection.Connected()) << Printable(form.StatusBar1.SimpleText);
  const std::vector<std::wstring> site = Ids(SiteProfiles());
  std::vector<std::wstring> siteAndNeighbour = site;
  siteAndNeighbour.push_back(L"680021-01");
  struct Case {
    std::wstring index;
    std::vector<std::wstring> ids;
  } cases[] = {
      {L"6800_1", siteAndNeighbour},
      {L"%-0%3", {L"680011-03", L"990001-03"}},
      // Nothing matches: the header row and one empty row.
      {L"999999", {L""}},
  };
  for (const Case& c : cases) {
    LoadIndex(c.index);
    EXPECT_EQ(SortedGridIds(), c.ids) << Printable(c.index);
  }
  // Every id that is not NULL contains two percent signs' worth of nothing.
  LoadIndex(L"");
  EXPECT_EQ(RowCount(), std::stoi(Scalar(L"SELECT CAST(COUNT(PROFILEID) AS varchar(20)) AS value "
                                         L"FROM RETAILHARDWAREPROFILE")) +
                            1);
}

TEST_F(ProfileHandlersTest, AFailedConnectShowsTheServersWordsInRedAndTheNextClickConnectsAgain) {
  struct Case {
    const char* what;
    std::wstring index, server, password;
    std::vector<std::wstring> words;  // every one of them
    std::vector<std::wstring> oneOf;  // and one of these, when there are any
  } cases[] = {
      {"wrong password",
       L"680011",
       stand.host,
       stand.password + L"x",
       {L"password authentication failed for user \"sa\""},
       {}},
      {"unknown database",
       L"999999",
       stand.host,
       stand.password,
       {L"database \"DB999999\" does not exist"},
       {}},
      // The server listens on 127.0.0.1 only: nothing answers at its port on 127.0.0.2. The driver words this
      // failure itself, in the language of the client's locale (Russian on the Wine stand).
      {"server down",
       L"680011",
       L"127.0.0.2",
       stand.password,
       {L"\"127.0.0.2\"", stand.port},
       {L"Connection refused", L"В соединении отказано"}},
  };
  for (const Case& c : cases) {
    SetFields(c.index, c.server, c.password);
    Connect();
    const std::wstring status = form.StatusBar1.SimpleText;
    for (const std::wstring& words : c.words)
      EXPECT_TRUE(Contains(status, words))
          << c.what << ": " << Printable(status) << " lacks " << Printable(words);
    if (!c.oneOf.empty()) {
      EXPECT_TRUE(std::any_of(c.oneOf.begin(), c.oneOf.end(),
                              [&](const std::wstring& words) { return Contains(status, words); }))
          << c.what << ": " << Printable(status);
    }
    EXPECT_TRUE(form.StatusBar1.Font.Color == clRed) << c.what;
    EXPECT_EQ(form.BitBtn1.Caption.get(), L"Соеденить") << c.what;
    EXPECT_TRUE(form.BitBtn1.Font.Color == clRed) << c.what;
    EXPECT_FALSE(connection.Connected()) << c.what;
    EXPECT_EQ(RowCount(), 2) << c.what;
    ExpectFieldsOpenAndButtonsOff();
  }

  SetFields(L"680011", stand.host, stand.password);
  Connect();
  EXPECT_TRUE(connection.Connected());
  EXPECT_EQ(form.StatusBar1.SimpleText.get(), L"");
  EXPECT_EQ(RowCount(), 6);
}

TEST_F(ProfileHandlersTest, AFailedLoadRightAfterConnectingLeavesNoSessionOpen) {
  // A site database without the profile table: the connection opens, the load fails.
  const std::wstring bare = L"DB680098";
  Exec(L"DROP DATABASE IF EXISTS \"" + bare + L"\" WITH (FORCE)");
  Exec(L"CREATE DATABASE \"" + bare + L"\"");
  const std::wstring sessions =
      L"SELECT CAST(COUNT(*) AS varchar(20)) AS value FROM pg_stat_activity WHERE datname = '" + bare + L"'";

  form.IndexEdit.Text = L"680098";
  for (int click = 1; click <= 2; ++click) {
    // Each click connects again, since the failed one left nothing open.
    Connect();
    EXPECT_TRUE(Contains(form.StatusBar1.SimpleText, L"\"retailhardwareprofile\" does not exist"))
        << click << ": " << Printable(form.StatusBar1.SimpleText);
    EXPECT_EQ(form.BitBtn1.Caption.get(), L"Соеденить");
    EXPECT_TRUE(form.BitBtn1.Font.Color == clRed);
    EXPECT_FALSE(connection.Connected());
    ExpectFieldsOpenAndButtonsOff();
  }
  EXPECT_EQ(SettledScalar(observer.query, sessions, {}, L"0"), L"0");
  Exec(L"DROP DATABASE \"" + bare + L"\"");
}

TEST_F(ProfileHandlersTest, ReplicationExportFailsWithTheServersMessageAndTheConnectionStaysOpen) {
  Connect();
  ASSERT_TRUE(connection.Connected()) << Printable(form.StatusBar1.SimpleText);
  log.entries.clear();
  bool panelShownWhilePainting = false;
  toolkit.onProcessMessages = [&] { panelShownWhilePainting = form.Panel1.Visible; };

  Click(&TForm1::Button3Click, form.Button3);
  // This server has no such procedure; it says so in its own words.
  EXPECT_TRUE(Contains(form.StatusBar1.SimpleText, L"\"replicaexport\""))
      << Printable(form.StatusBar1.SimpleText);
  EXPECT_NE(form.StatusBar1.SimpleText.get(), L"Скрипт выполняется.");
  EXPECT_TRUE(panelShownWhilePainting);
  EXPECT_FALSE(form.Panel1.Visible);
  EXPECT_TRUE(connection.Connected());
  // The folder summary is left alone on this road.
  EXPECT_TRUE(std::none_of(log.entries.begin(), log.entries.end(),
                           [](const std::wstring& entry) { return entry.rfind(L"list ", 0) == 0; }));

  Click(&TForm1::BitBtn5Click, form.BitBtn5);
  EXPECT_EQ(RowCount(), 6);
}

// Saving writes to the scratch rows 990001-*, and puts them back exactly as they were afterwards.
class ProfileSaveTest : public ProfileHandlersTest {
 protected:
  void SetUp() override {
    ProfileHandlersTest::SetUp();
    if (IsSkipped()) return;
    Exec(
        L"CREATE TEMPORARY TABLE kavel_saved_rows AS SELECT * FROM RETAILHARDWAREPROFILE "
        L"WHERE PROFILEID LIKE '990001-%'");
    saved = true;
    Connect();
    ASSERT_TRUE(connection.Connected()) << Printable(form.StatusBar1.SimpleText);
  }
  void TearDown() override {
    if (!saved) return;
    Exec(
        L"UPDATE RETAILHARDWAREPROFILE AS r SET SCANNER = s.SCANNER, SCANNERDEVICENAME = "
        L"s.SCANNERDEVICENAME, "
        L"FISCALPRINTER = s.FISCALPRINTER, FISCALPRINTERDEVICENAME = s.FISCALPRINTERDEVICENAME, "
        L"SCALE = s.SCALE, SCALEDEVICENAME = s.SCALEDEVICENAME FROM kavel_saved_rows AS s "
        L"WHERE r.PROFILEID = s.PROFILEID");
  }

  void Edit(int row, const Row& cells) {
    for (int col = 1; col < 7; ++col) form.StringGrid1.Cells[col][row] = cells[col];
  }
  void Save() {
    form.StatusBar1.SimpleText = L"";
    Click(&TForm1::BitBtn2Click, form.BitBtn2);
  }

  bool saved = false;
};

TEST_F(ProfileSaveTest, EditedCellsReachTheServer) {
  LoadIndex(L"990001-02");
  ASSERT_EQ(SortedGridIds(), std::vector<std::wstring>{L"990001-02"});
  struct Case {
    Row cells;
    Profile stored;
  } cases[] = {
      {{L"", L"1", L"Honeywell", L"1", L"Штрих-М ФР-К", L"2", L"МЕРА ВП 3-30"},
       {L"990001-02", 1, L"Honeywell", 1, L"Штрих-М ФР-К", 2, L"МЕРА ВП 3-30"}},
      // The scale word as loaded and as picked from the list both mean 0; names beyond the Windows-1251
      // code page survive.
      {{L"", L"0", L"Ω€✓ 日本", L"1", L"АТОЛ 30Ф", L"Выкл.", L"\U0001D11E Масса-К"},
       {L"990001-02", 0, L"Ω€✓ 日本", 1, L"АТОЛ 30Ф", 0, L"\U0001D11E Масса-К"}},
      {{L"", L"1", L"", L"0", L"", L"Выкл", L""}, {L"990001-02", 1, L"", 0, L"", 0, L""}},
      // Cells go as they stand: names untrimmed, any decimal integer.
      {{L"", L"-3", L" Zebra ", L"7", L"O'Brien; --", L"-12", L"  "},
       {L"990001-02", -3, L" Zebra ", 7, L"O'Brien; --", -12, L"  "}},
  };
  for (const Case& c : cases) {
    Edit(1, c.cells);
    Save();
    EXPECT_EQ(form.StatusBar1.SimpleText.get(), kSaved) << Printable(form.StatusBar1.SimpleText);
    EXPECT_EQ(Stored(L"990001-02"), std::vector<Profile>{c.stored});
  }

  // A reload shows what the server now holds.
  Click(&TForm1::BitBtn5Click, form.BitBtn5);
  EXPECT_EQ(GridRow(1), (Row{L"990001-02", L"-3", L" Zebra ", L"7", L"O'Brien; --", L"-12", L"  "}));
}

TEST_F(ProfileSaveTest, TheFirstFailingRowStopsTheSaveWithTheRowsBeforeItWritten) {
  LoadIndex(L"990001-0");
  ASSERT_EQ(RowCount(), 4);
  struct Case {
    const char* what;
    int col;
    std::wstring text;
    std::wstring words;
  } cases[] = {
      {"not an integer", 1, L"x", L"'x'"},
      {"scale word in lower case", 5, L"выкл", L"'выкл'"},
      // Refused by the server itself.
      {"longer than the column", 2, std::wstring(101, L'Ж'), L"value too long"},
  };
  int round = 0;
  for (const Case& c : cases) {
    ++round;
    std::map<std::wstring, Profile> before;
    for (const Profile& p : Stored(L"990001-0")) before[p.id] = p;
    const std::wstring name = L"Проверка " + std::to_wstring(round);
    for (int row = 1; row <= 3; ++row) Edit(row, {L"", L"1", name, L"1", L"АТОЛ", L"2", L"Ω"});
    form.StringGrid1.Cells[c.col][2] = c.text;

    Save();
    EXPECT_TRUE(Contains(form.StatusBar1.SimpleText, c.words))
        << c.what << ": " << Printable(form.StatusBar1.SimpleText);
    const std::wstring first = form.StringGrid1.Cells[0][1];
    std::map<std::wstring, Profile> after;
    for (const Profile& p : Stored(L"990001-0")) after[p.id] = p;
    EXPECT_EQ(after[first], (Profile{first, 1, name, 1, L"АТОЛ", 2, L"Ω"})) << c.what;
    for (int row = 2; row <= 3; ++row) {
      const std::wstring id = form.StringGrid1.Cells[0][row];
      EXPECT_EQ(after[id], before[id]) << c.what << ", row " << row;
    }
    EXPECT_TRUE(connection.Connected()) << c.what;
    EXPECT_EQ(RowCount(), 4) << c.what;
  }

  // Once the cell is mended, the same save goes through for every row.
  form.StringGrid1.Cells[2][2] = L"Исправлено";
  Save();
  EXPECT_EQ(form.StatusBar1.SimpleText.get(), kSaved) << Printable(form.StatusBar1.SimpleText);
  const std::wstring last = L"Проверка " + std::to_wstring(round);
  for (const Profile& p : Stored(L"990001-0")) {
    EXPECT_EQ(p.scannerName, p.id == form.StringGrid1.Cells[0][2].get() ? L"Исправлено" : last)
        << Printable(p.id);
    EXPECT_EQ(p.scale, 2) << Printable(p.id);
  }
}

}  // namespace
}  // namespace kavel::odbc
