// The profile grid as an assistive tool reads it: names, values and check boxes of the window's own grid,
// with the check boxes found by its own paint handler; the cell beside another; what a change is told as.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/model/GridAccess.h"
#include "support/FormFixture.h"

namespace kavel {

void PrintTo(const GridChanges& changes, std::ostream* os) {
  *os << (changes.rowsReplaced ? "rows replaced" : "rows kept") << (changes.currentMoved ? ", moved" : "");
  for (const TPoint& cell : changes.toggled) *os << ", toggled " << cell.x << "," << cell.y;
  for (const TPoint& cell : changes.rewritten) *os << ", rewritten " << cell.x << "," << cell.y;
}

namespace test {
namespace {

class GridAccessTest : public FormTest {
 protected:
  GridAccessTest() {
    form.FormCreate(&form);
    grid.RowCount = 3;
    Fill(1, {L"680011-01", L"1", L"Honeywell", L"0", L"АТОЛ", L"Выкл.", L"МЕРА ВП 3-30"});
    Fill(2, {L"680011-02", L"2", L"Datalogic QuickScan", L" 0 ", L"Штрих", L"2", L""});
  }
  void Fill(int row, const std::vector<std::wstring>& cells) {
    for (int col = 0; col < 7; ++col) grid.Cells[col][row] = cells[col];
  }
  // The window's paint handler on a canvas that only notes the check box.
  std::optional<bool> CheckBoxOf(int col, int row) {
    CheckBoxProbe probe;
    grid.View.Canvas = &probe;
    grid.OnDrawCell(&grid, col, row, grid.CellRect(col, row), 0);
    grid.View.Canvas = nullptr;
    return probe.Drawn();
  }
  CellReading Read(int col, int row) { return ReadCell(grid, col, row, CheckBoxOf(col, row)); }
  GridLook Look() {
    return LookOf(grid, [this](int col, int row) { return CheckBoxOf(col, row); });
  }

  TStringGrid& grid = form.StringGrid1;
};

TEST_F(GridAccessTest, EachCellIsNamedByItsHeaderAndTextAndOnOffCellsAreCheckBoxesAsPainted) {
  using enum CellRole;
  struct Case {
    int col, row;
    CellReading reading;
  };
  const Case cases[] = {
      {2, 0, {ColumnHeader, L"Сканер Имя", L"Сканер Имя", false}},
      {1, 0, {ColumnHeader, L"Вкл/Выкл Сканер", L"Вкл/Выкл Сканер", false}},
      {0, 1, {Cell, L"Номер окна: 680011-01", L"680011-01", false}},
      {2, 2, {Cell, L"Сканер Имя: Datalogic QuickScan", L"Datalogic QuickScan", false}},
      {6, 2, {Cell, L"Весы Имя", L"", false}},
      {5, 1, {Cell, L"Версия прошивки весов: Выкл.", L"Выкл.", false}},
      {1, 1, {CheckBox, L"Вкл/Выкл Сканер: 1", L"1", true}},
      {3, 1, {CheckBox, L"Вкл/Выкл ККМ: 0", L"0", false}},
      {3, 2, {CheckBox, L"Вкл/Выкл ККМ:  0 ", L" 0 ", false}},  // the painting trims
      {1, 2, {CheckBox, L"Вкл/Выкл Сканер: 2", L"2", true}},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.col, c.row), c.reading) << c.col << "," << c.row;

  // Without profiles no check box is painted, and none is read.
  grid.Cells[1][1] = L"";
  EXPECT_EQ(Read(1, 2).role, Cell);
  EXPECT_EQ(Read(3, 2).role, CheckBox);
}

TEST_F(GridAccessTest, TheCellBesideStopsAtTheGridsEdges) {
  struct Case {
    int col, row;
    GridStep step;
    std::optional<TPoint> beside;
  };
  const Case cases[] = {
      {2, 1, GridStep::Up, TPoint{2, 0}},    {2, 0, GridStep::Up, std::nullopt},
      {2, 1, GridStep::Down, TPoint{2, 2}},  {2, 2, GridStep::Down, std::nullopt},
      {2, 1, GridStep::Left, TPoint{1, 1}},  {0, 1, GridStep::Left, std::nullopt},
      {5, 2, GridStep::Right, TPoint{6, 2}}, {6, 2, GridStep::Right, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CellBeside(grid, c.col, c.row, c.step), c.beside) << c.col << "," << c.row;
}

TEST_F(GridAccessTest, AChangeIsToldAsAToggleARewriteAMoveOrNewRows) {
  const GridLook loaded = Look();
  struct Case {
    const char* what;
    std::function<void(TForm1&)> change;
    bool resized;
    GridChanges changes;
  };
  const Case cases[] = {
      {"nothing", [](TForm1&) {}, false, {}},
      {"a toggle", [](TForm1& f) { f.StringGrid1.Cells[3][1] = L"1"; }, false, {false, false, {{3, 1}}, {}}},
      {"a check cell trimmed, its state kept",
       [](TForm1& f) { f.StringGrid1.Cells[3][2] = L"0"; },
       false,
       {false, false, {}, {{3, 2}}}},
      {"a pick",
       [](TForm1& f) { f.StringGrid1.Cells[4][2] = L"ИСКРА"; },
       false,
       {false, false, {}, {{4, 2}}}},
      {"the current cell moved",
       [](TForm1& f) { f.StringGrid1.SetCurrentCell(4, 2); },
       false,
       {false, true, {}, {}}},
      {"the profiles loaded again", [](TForm1&) {}, true, {true, false, {}, {}}},
      {"a row fewer", [](TForm1& f) { f.StringGrid1.RowCount = 2; }, false, {true, false, {}, {}}},
      {"the check boxes gone with the profiles",
       [](TForm1& f) { f.StringGrid1.Cells[1][1] = L""; },
       false,
       {false, false, {}, {{1, 1}, {1, 2}}}},
  };
  for (const Case& c : cases) {
    grid.RowCount = 3;
    Fill(1, {L"680011-01", L"1", L"Honeywell", L"0", L"АТОЛ", L"Выкл.", L"МЕРА ВП 3-30"});
    Fill(2, {L"680011-02", L"2", L"Datalogic QuickScan", L" 0 ", L"Штрих", L"2", L""});
    grid.SetCurrentCell(0, 1);
    c.change(form);
    EXPECT_EQ(Compare(loaded, Look(), c.resized), c.changes) << c.what;
  }
}

}  // namespace
}  // namespace test
}  // namespace kavel
