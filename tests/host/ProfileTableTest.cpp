/*
 * Checks how the form reads hardware profiles from the database into its grid. A test fills the
 * fake query's table, then calls LoadProfiles or clicks the reload button, and compares the grid,
 * the recorded SQL and the log with what it expects. The typed index becomes a LIKE pattern bound
 * as a parameter, and the matching records go below the grid's header row. The fixture opens the
 * connection first, since a statement on a closed one fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FormFixture.h"

namespace kavel::test {
namespace {

using Row = std::vector<std::wstring>;

class ProfileTableTest : public FormTest {
 protected:
  ProfileTableTest() {
    connection.open = true;
    form.IndexEdit.Text = L"680011";
  }
  // Cells takes the column first and the row second; the result lists one row's cells in the order
  // of the SELECT's columns.
  Row GridRow(int row) {
    Row cells;
    for (int col = 0; col < form.StringGrid1.ColCount; ++col)
      cells.push_back(form.StringGrid1.Cells[col][row]);
    return cells;
  }
};

TEST_F(ProfileTableTest, SelectsTheSevenColumnsOfProfilesContainingTheIndexThenCloses) {
  form.LoadProfiles();
  EXPECT_EQ(query.sql,
            L"SELECT PROFILEID, SCANNER, SCANNERDEVICENAME, FISCALPRINTER, FISCALPRINTERDEVICENAME, SCALE, "
            L"SCALEDEVICENAME FROM RETAILHARDWAREPROFILE WHERE PROFILEID LIKE ?");
  ASSERT_EQ(query.parameters.size(), 1u);
  EXPECT_EQ(std::get<std::wstring>(query.parameters[0]), L"%680011%");
  EXPECT_EQ(query.timeout, 3000);
  // Closed before the statement is set and again after the last record is read, so the query is
  // not left open between loads.
  EXPECT_EQ(log.entries.front(), L"query close");
  EXPECT_EQ(log.entries.back(), L"query close");
}

// Three of the four records contain 680011, so the grid ends with 3 + 1 header = 4 rows. A null
// number shows as 0 and a null text as empty; only the scale column turns 0 into the off word,
// while a scanner of 0 stays "0".
TEST_F(ProfileTableTest, FillsOneRowPerProfileWithDecimalsNullsAndTheScaleOffWord) {
  query.table = {
      {L"680011-01", 1, L"Honeywell", 1, L"АТОЛ", 2, L"МЕРА ВП 3-30"},
      {L"690022-01", 1, L"other site", 1, L"", 1, L""},
      {L"680011-02", 0, L"Zebra_Scanner", -1, L"Штрих", 0, L""},
      {L"680011-03", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  // More rows than the load needs, so that it has to shrink the grid and not just overwrite its
  // top.
  form.StringGrid1.RowCount = 6;
  form.StringGrid1.Cells[2][5] = L"stale";
  form.LoadProfiles();
  ASSERT_EQ(form.StringGrid1.RowCount, 4);
  EXPECT_EQ(GridRow(1), (Row{L"680011-01", L"1", L"Honeywell", L"1", L"АТОЛ", L"2", L"МЕРА ВП 3-30"}));
  EXPECT_EQ(GridRow(2), (Row{L"680011-02", L"0", L"Zebra_Scanner", L"-1", L"Штрих", L"Выкл.", L""}));
  EXPECT_EQ(GridRow(3), (Row{L"680011-03", L"0", L"", L"0", L"", L"Выкл.", L""}));
}

TEST_F(ProfileTableTest, NoMatchLeavesTheHeaderAndOneEmptyRow) {
  query.table = {{L"690022-01", 1, L"Honeywell", 1, L"АТОЛ", 2, L"x"}};
  form.StringGrid1.Cells[0][0] = L"Номер окна";
  form.StringGrid1.RowCount = 4;
  for (int col = 0; col < 7; ++col) form.StringGrid1.Cells[col][1] = L"old";
  form.LoadProfiles();
  EXPECT_EQ(form.StringGrid1.RowCount, 2);
  // Row(7) is seven empty strings: the old cells are blanked, because the grid keeps one row under
  // the header even without a match.
  EXPECT_EQ(GridRow(1), Row(7));
  EXPECT_EQ(form.StringGrid1.Cells[0][0].get(), L"Номер окна");
}

// The index is not escaped or trimmed. An underscore stands for one character, so 68_011 finds
// 680011 and 681011 but not 690011; an empty index gives %%, which finds every id except the null
// one; a leading space is searched for as typed.
TEST_F(ProfileTableTest, TypedIndexIsALikePatternInsidePercentSigns) {
  query.table = {{L"POS680011-1", 0, L"", 0, L"", 0, L""},
                 {L"POS681011-2", 0, L"", 0, L"", 0, L""},
                 {L"POS690011-3", 0, L"", 0, L"", 0, L""},
                 {std::nullopt, 0, L"", 0, L"", 0, L""}};
  struct Case {
    const wchar_t *index, *pattern;
    Row ids;
  };
  const Case cases[] = {
      {L"680011", L"%680011%", {L"POS680011-1"}},
      {L"68_011", L"%68_011%", {L"POS680011-1", L"POS681011-2"}},
      {L"", L"%%", {L"POS680011-1", L"POS681011-2", L"POS690011-3"}},
      {L" 680011", L"% 680011%", {}},
  };
  for (const Case& c : cases) {
    form.IndexEdit.Text = c.index;
    form.LoadProfiles();
    EXPECT_EQ(std::get<std::wstring>(query.parameters.at(0)), c.pattern);
    Row ids;
    for (int row = 1; row < form.StringGrid1.RowCount; ++row) {
      // Skips the blank row that remains when nothing matches, so that case yields an empty list.
      if (!form.StringGrid1.Cells[0][row].get().empty()) ids.push_back(form.StringGrid1.Cells[0][row]);
    }
    EXPECT_EQ(ids, c.ids) << c.index;
  }
}

TEST_F(ProfileTableTest, ReloadButtonShowsTheDatabaseAgainDroppingEdits) {
  query.table = {{L"680011-01", 1, L"Honeywell", 0, L"АТОЛ", 0, L""}};
  form.LoadProfiles();
  form.StringGrid1.Cells[1][1] = L"0";
  form.StringGrid1.Cells[2][1] = L"Zebra_Scanner";
  form.BitBtn5Click(&form.BitBtn5);
  EXPECT_EQ(GridRow(1), (Row{L"680011-01", L"1", L"Honeywell", L"0", L"АТОЛ", L"Выкл.", L""}));
}

TEST_F(ProfileTableTest, DeviceNamesStayWideText) {
  query.table = {{L"680011-01", 1, L"Сканер ✓ 扫描器", 1, L"ККМ €", 0, L"Весы ™"}};
  form.LoadProfiles();
  EXPECT_EQ(form.StringGrid1.Cells[2][1].get(), L"Сканер ✓ 扫描器");
  EXPECT_EQ(form.StringGrid1.Cells[4][1].get(), L"ККМ €");
  EXPECT_EQ(form.StringGrid1.Cells[6][1].get(), L"Весы ™");
}

TEST_F(ProfileTableTest, ReloadErrorsEscapeAndLeaveWhatWasWrittenSoFar) {
  query.table = {{L"680011-01", 1, L"a", 1, L"b", 1, L"c"},
                 {L"680011-02", 1, L"a", 1, L"b", 1, L"c"},
                 {L"680011-03", 1, L"a", 1, L"b", 1, L"c"}};
  form.BitBtn2.Enabled = true;
  form.StatusBar1.SimpleText = L"before";
  // Delivers two records and then fails, so the grid holds the header and two rows when the error
  // arrives.
  query.failAfterRows = {{2, L"Connection failure"}};
  try {
    form.BitBtn5Click(&form.BitBtn5);
    ADD_FAILURE() << "the error must leave the reload button's handler";
  } catch (const Error& error) {
    EXPECT_EQ(error.Message(), L"Connection failure");
  }
  EXPECT_EQ(form.StringGrid1.RowCount, 3);
  EXPECT_EQ(form.StringGrid1.Cells[0][2].get(), L"680011-02");
  EXPECT_EQ(form.StatusBar1.SimpleText.get(), L"before");
  EXPECT_TRUE(form.BitBtn2.Enabled.get());

  query.failAfterRows.reset();
  // The number is a position in query.executed counted from 1, so size + 1 picks the next
  // statement. The grid is cleared before the statement runs, which is why this failure leaves a
  // single blank row and not the earlier records.
  query.failAt = {static_cast<int>(query.executed.size()) + 1, L"Timeout expired"};
  EXPECT_THROW(form.BitBtn5Click(&form.BitBtn5), Error);
  EXPECT_EQ(form.StringGrid1.RowCount, 2);
  EXPECT_EQ(GridRow(1), Row(7));
}

}  // namespace
}  // namespace kavel::test
