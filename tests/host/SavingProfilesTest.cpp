/*
 * Checks the save button, which sends one UPDATE for each profile row of the grid and reports the
 * outcome on the status line. Tests load the profiles, edit cells as a user would, save, and then
 * compare the statements sent and the fake table's contents. Rows are converted and sent one after
 * another, so the first bad cell or server error stops the save with the earlier rows already
 * written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FormFixture.h"

namespace kavel::test {
namespace {

// The profile id is the grid's first column but the last parameter, because it belongs to the
// WHERE clause.
const std::wstring kUpdate =
    L"UPDATE RETAILHARDWAREPROFILE SET SCANNER = ?, SCANNERDEVICENAME = ?, FISCALPRINTER = ?, "
    L"FISCALPRINTERDEVICENAME = ?, SCALE = ?, SCALEDEVICENAME = ? WHERE PROFILEID = ?";

class SavingProfilesTest : public FormTest {
 protected:
  SavingProfilesTest() {
    connection.open = true;
    form.IndexEdit.Text = L"680011";
    for (int n = 1; n <= 5; ++n) {
      query.table.push_back({L"680011-0" + std::to_wstring(n), 0, L"", 0, L"", 0, L""});
    }
  }
  // Forgets the load's own SELECT and log entries, so that counts and positions start at the first
  // UPDATE.
  void Load() {
    form.LoadProfiles();
    query.executed.clear();
    log.entries.clear();
  }
  void Save() { form.BitBtn2Click(&form.BitBtn2); }
  const std::wstring& Status() const { return form.StatusBar1.SimpleText.get(); }
};

TEST_F(SavingProfilesTest, OneUpdatePerRowWithEveryValueBoundInOrder) {
  query.table.resize(2);
  Load();
  const std::wstring row1[] = {L"680011-01", L"1", L"Honeywell", L"0", L"АТОЛ", L"2", L"МЕРА ВП 3-30"};
  for (int col = 0; col < 7; ++col) form.StringGrid1.Cells[col][1] = row1[col];
  Save();
  ASSERT_EQ(query.executed.size(), 2u);
  EXPECT_EQ(query.executed[0],
            kUpdate + L" | 1 | 'Honeywell' | 0 | 'АТОЛ' | 2 | 'МЕРА ВП 3-30' | '680011-01'");
  EXPECT_EQ(query.executed[1], kUpdate + L" | 0 | '' | 0 | '' | 0 | '' | '680011-02'");
  EXPECT_EQ(query.timeout, 3000);
  // Entries 0 and 2 surround the first UPDATE: the query is closed before each of the two
  // statements.
  EXPECT_EQ(log.entries.at(0), L"query close");
  EXPECT_EQ(log.entries.at(2), L"query close");
  EXPECT_EQ(Status(), L"Изменения успешно внесены в БД!");
}

// A cell that contains "Выкл" anywhere, in exactly that case, is sent as 0. Other text must be a
// whole integer: "-7" passes, while a leading space, an empty cell, a lower-case "выкл" and a
// number too large for 32 bits stop the row before its UPDATE is sent.
TEST_F(SavingProfilesTest, ScaleCellsHoldingTheOffWordSaveZeroAndOthersMustBeIntegers) {
  query.table.resize(1);
  struct Case {
    const wchar_t* cell;
    const wchar_t* sent;  // the SCALE sent; null when the row fails before anything is sent
    const wchar_t* status;
  };
  const Case cases[] = {
      {L"Выкл", L"0", L"Изменения успешно внесены в БД!"},
      {L"Выкл.", L"0", L"Изменения успешно внесены в БД!"},
      {L"не Выкл!", L"0", L"Изменения успешно внесены в БД!"},
      {L"2", L"2", L"Изменения успешно внесены в БД!"},
      {L"-7", L"-7", L"Изменения успешно внесены в БД!"},
      {L"выкл", nullptr, L"'выкл' is not a valid integer value"},
      {L" 2", nullptr, L"' 2' is not a valid integer value"},
      {L"", nullptr, L"'' is not a valid integer value"},
      {L"99999999999", nullptr, L"'99999999999' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    Load();
    // Cleared so that the success text of the previous case cannot satisfy this one.
    form.StatusBar1.SimpleText = L"";
    form.StringGrid1.Cells[5][1] = c.cell;
    Save();
    EXPECT_EQ(Status(), c.status) << c.cell;
    if (c.sent == nullptr) {
      EXPECT_TRUE(query.executed.empty()) << c.cell;
    } else {
      ASSERT_EQ(query.executed.size(), 1u) << c.cell;
      EXPECT_EQ(query.executed[0], kUpdate + L" | 0 | '' | 0 | '' | " + c.sent + L" | '' | '680011-01'")
          << c.cell;
    }
  }
}

TEST_F(SavingProfilesTest, TheFirstFailureStopsAndLeavesEarlierRowsWritten) {
  struct Case {
    const char* what;
    bool badCell;  // otherwise the server refuses the third statement
    const wchar_t* status;
    // A refused third statement was still sent and counts, giving 3; a bad cell in the third row
    // fails before sending, giving 2.
    size_t sent;
  };
  const Case cases[] = {
      {"server error", false, L"The UPDATE statement conflicted with a constraint.", 3},
      {"not an integer", true, L"'on' is not a valid integer value", 2},
  };
  for (const Case& c : cases) {
    // The previous case left 1 in the first two records; without this reset the check of what was
    // written would prove nothing.
    for (auto& row : query.table) row.scanner = 0;
    Load();
    for (int row = 1; row <= 5; ++row) form.StringGrid1.Cells[1][row] = L"1";
    if (c.badCell) {
      form.StringGrid1.Cells[3][3] = L"on";
      query.failAt.reset();
    } else {
      query.failAt = {3, c.status};
    }
    Save();
    EXPECT_EQ(Status(), c.status) << c.what;
    EXPECT_EQ(query.executed.size(), c.sent) << c.what;
    // Rows 1 and 2 stay written: the save does not roll back.
    const int written[] = {1, 1, 0, 0, 0};
    for (int n = 0; n < 5; ++n) EXPECT_EQ(query.table[n].scanner, written[n]) << c.what << " row " << n + 1;
    EXPECT_TRUE(connection.open);
    // The unsaved edit in the last row stays in the grid, so the user can correct the cause and
    // save again.
    EXPECT_EQ(form.StringGrid1.Cells[1][5].get(), L"1");
  }
}

// Nothing is loaded here, so the save meets the grid's one blank row and fails on an empty integer
// cell.
TEST_F(SavingProfilesTest, WithoutProfilesTheEmptyRowFailsAndNothingIsWritten) {
  form.BitBtn2.Enabled = true;
  Save();
  EXPECT_TRUE(query.executed.empty());
  EXPECT_EQ(Status(), L"'' is not a valid integer value");
  EXPECT_EQ(form.StringGrid1.RowCount, 2);
}

TEST_F(SavingProfilesTest, SavingTwiceSendsTheSameValuesAndSucceedsTwice) {
  Load();
  form.StringGrid1.Cells[2][4] = L"Zebra_Scanner";
  Save();
  ASSERT_EQ(Status(), L"Изменения успешно внесены в БД!");
  form.StatusBar1.SimpleText = L"";
  Save();
  EXPECT_EQ(Status(), L"Изменения успешно внесены в БД!");
  // Five rows saved twice: unchanged rows are sent as well, since the save does not compare them
  // with the database.
  ASSERT_EQ(query.executed.size(), 10u);
  for (size_t n = 0; n < 5; ++n) EXPECT_EQ(query.executed[n], query.executed[n + 5]);
  // Grid row 4 is table index 3, because the grid's row 0 is the header.
  EXPECT_EQ(query.table[3].scannerName, L"Zebra_Scanner");
}

TEST_F(SavingProfilesTest, DeviceNamesAreWrittenAsWideText) {
  query.table.resize(1);
  Load();
  form.StringGrid1.Cells[2][1] = L"Сканер ✓ 扫描器";
  form.StringGrid1.Cells[6][1] = L"Весы ™";
  Save();
  EXPECT_EQ(query.table[0].scannerName, L"Сканер ✓ 扫描器");
  EXPECT_EQ(query.table[0].scaleName, L"Весы ™");
}

}  // namespace
}  // namespace kavel::test
