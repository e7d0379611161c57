/*
 * Exercises the editing rules of a seven-column settings grid by calling the form's mouse, key and
 * draw handlers directly and reading the model back. A release in a check column (1, 3) toggles
 * the cell; in a choice column (2, 4, 5, 6) it fills and opens cbx1, and cbx1Click then writes the
 * picked item into the cell that opened the list. An empty id in column 0 of row 1 stands for "no
 * profiles loaded" and blocks both. The keyboard tests use the outcome of a mouse release as their
 * expected value, so they rest on the same handlers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FormFixture.h"

namespace kavel::test {
namespace {

using Cells = std::vector<std::wstring>;

// Keeps each requested check box in call order instead of painting it, so a test can compare
// position and state. The list grows until the test clears it.
class RecordingCanvas : public TCanvas {
 public:
  struct Box {
    TRect box;
    bool checked;
    bool operator==(const Box&) const = default;
  };
  void DrawCheckBox(const TRect& box, bool checked) override { boxes.push_back({box, checked}); }
  std::vector<Box> boxes;
};

class RepaintCounter : public ModelObserver {
 public:
  void Changed(TControl& control, PropId what) override {
    // Repaint requests of other controls, such as the drop-down, are left out, so the exact counts
    // in the tests speak of the grid alone.
    if (what == PropId::Repaint && control.Name() == L"StringGrid1") ++repaints;
  }
  int repaints = 0;
};

class GridEditingTest : public FormTest {
 protected:
  GridEditingTest() {
    // Pixel expectations further down depend on these widths. With one pixel of line after each
    // column, the left edges are 0, 69, 88, 183, 202, 267 and 322, and the last column ends at
    // 436.
    const int widths[] = {68, 18, 94, 18, 64, 54, 114};
    for (int col = 0; col < 7; ++col) grid.ColWidths[col] = widths[col];
    // The leading comma yields an empty first item, so this list has four entries and Honeywell
    // has index 1. The version list has no such entry: its index 0 is "Выкл".
    form.ScanersList = L",Honeywell,USBHHScanner,Zebra_Scanner";
    form.KKMsList = L",АТОЛ,ОФДАТОЛ,ИСКРА,Штрих";
    form.ScaleVersionList = L"Выкл,1,2";
    form.ScalesList = L",\"МЕРА ВП 3-30\"";
    grid.RowCount = 3;
    // "Выкл." carries a dot that the version list's "Выкл" lacks, so this cell matches no item.
    // Row 2 adds more odd input: a check cell of "2", a scanner not in the list, a zero between
    // blanks and an empty scale name.
    Fill(1, {L"680011-01", L"1", L"Honeywell", L"0", L"АТОЛ", L"Выкл.", L"МЕРА ВП 3-30"});
    Fill(2, {L"680011-02", L"2", L"Unknown", L" 0 ", L"Штрих", L"2", L""});
    // Attached after the rows are filled, so nothing reported during the filling can be counted
    // and each test starts at zero.
    form.Model().observer = &repaints;
  }
  // Needs at least seven entries: cells[0] to cells[6] are read without a check of the size.
  void Fill(int row, const Cells& cells) {
    for (int col = 0; col < 7; ++col) grid.Cells[col][row] = cells[col];
  }
  // Row by row with the header included, so a comparison of two results also catches a write to a
  // cell the test did not aim at.
  Cells All() {
    Cells cells;
    for (int row = 0; row < grid.RowCount; ++row) {
      for (int col = 0; col < grid.ColCount; ++col) cells.push_back(grid.Cells[col][row]);
    }
    return cells;
  }
  // Aims at the middle of the cell: for column 2, row 1 that is x = 88 + 94 / 2 = 135 and y = 19 +
  // 18 / 2 = 28. Only the release handler is called, with no press before it.
  void Release(int col, int row, TMouseButton button = TMouseButton::mbLeft) {
    const TRect cell = grid.CellRect(col, row);
    form.StringGrid1MouseUp(&grid, button, 0, cell.left + cell.Width() / 2, cell.top + cell.Height() / 2);
  }

  TStringGrid& grid = form.StringGrid1;
  RepaintCounter repaints;
};

TEST_F(GridEditingTest, ReleasesThatMustNotEditChangeNothing) {
  struct Case {
    const char* what;
    int col, row;
    TMouseButton button;
    bool profilesLoaded;
  };
  const Case cases[] = {
      {"id column", 0, 1, TMouseButton::mbLeft, true},
      {"header of a check column", 1, 0, TMouseButton::mbLeft, true},
      {"header of a choice column", 2, 0, TMouseButton::mbMiddle, true},
      {"right button on a check cell", 1, 1, TMouseButton::mbRight, true},
      {"right button on a choice cell", 2, 1, TMouseButton::mbRight, true},
      {"no profiles loaded", 1, 1, TMouseButton::mbLeft, false},
      {"no profiles loaded, choice cell", 5, 1, TMouseButton::mbLeft, false},
  };
  const Cells loaded = All();
  // x = 470 lies beyond the last column's edge at 436, while y = 30 is within row 1, so only the
  // column is missing.
  form.StringGrid1MouseUp(&grid, TMouseButton::mbLeft, 0, 470, 30);  // right of the last column
  EXPECT_EQ(All(), loaded);
  EXPECT_FALSE(form.cbx1.Visible.get());

  for (const Case& c : cases) {
    // The emptied id is not restored, so the cases without profiles have to stay at the end of the
    // table; a loaded case after them would run unloaded.
    if (!c.profilesLoaded) grid.Cells[0][1] = L"";
    const Cells before = All();
    Release(c.col, c.row, c.button);
    EXPECT_EQ(All(), before) << c.what;
    EXPECT_FALSE(form.cbx1.Visible.get()) << c.what;
    EXPECT_EQ(repaints.repaints, 0) << c.what;
  }
}

// Text is trimmed first, then "0" and "1" swap and other text stays: " 0 " becomes "1", " yes "
// becomes "yes". Each release asks for exactly one repaint, even where "2" stays "2".
TEST_F(GridEditingTest, CheckCellsToggleTrimmedZeroAndOneAndKeepOtherTextTrimmed) {
  struct Case {
    const wchar_t *before, *after;
    TMouseButton button;
  };
  const Case cases[] = {
      {L"0", L"1", TMouseButton::mbLeft},       {L"1", L"0", TMouseButton::mbLeft},
      {L"2", L"2", TMouseButton::mbLeft},       {L" 0 ", L"1", TMouseButton::mbLeft},
      {L"\t1\r\n", L"0", TMouseButton::mbLeft}, {L" yes ", L"yes", TMouseButton::mbLeft},
      {L"0", L"1", TMouseButton::mbMiddle},
  };
  int expectedRepaints = 0;
  for (const Case& c : cases) {
    for (int col : {1, 3}) {
      grid.Cells[col][2] = c.before;
      Release(col, 2, c.button);
      EXPECT_EQ(grid.Cells[col][2].get(), c.after) << c.before << " in column " << col;
      EXPECT_EQ(repaints.repaints, ++expectedRepaints);
    }
  }
  EXPECT_EQ(grid.Cells[0][2].get(), L"680011-02");
  EXPECT_FALSE(form.cbx1.Visible.get());
}

// The cell's text is trimmed and looked up in the column's list; without a match, item 0 is
// preselected. " Honeywell " gives index 1, "honeywell" gives 0.
TEST_F(GridEditingTest, DropDownOffersTheColumnsListWithTheCellsItemPreselected) {
  struct Case {
    int col;
    const wchar_t* cell;
    size_t items;
    int index;
    const wchar_t* chosen;
  };
  const Case cases[] = {
      {2, L"Zebra_Scanner", 4, 3, L"Zebra_Scanner"},
      {2, L" Honeywell ", 4, 1, L"Honeywell"},
      {2, L"honeywell", 4, 0, L""},  // comparisons are case-sensitive
      {2, L"Unknown", 4, 0, L""},    // the default list starts with an empty name
      {4, L"Штрих", 5, 4, L"Штрих"},
      {5, L"Выкл.", 3, 0, L"Выкл"},  // the loaded word equals no item
      {5, L"2", 3, 2, L"2"},
      {6, L"МЕРА ВП 3-30", 2, 1, L"МЕРА ВП 3-30"},
      {6, L"", 2, 0, L""},
  };
  for (const Case& c : cases) {
    // Both flags are cleared for each case, so finding them set proves that this release opened
    // the list and not an earlier one.
    form.cbx1.Visible = false;
    form.cbx1.DroppedDown = false;
    grid.Cells[c.col][2] = c.cell;
    Release(c.col, 2);
    EXPECT_EQ(form.cbx1.Items->size(), c.items) << c.cell;
    EXPECT_EQ(form.cbx1.ItemIndex.get(), c.index) << c.cell;
    EXPECT_EQ(form.cbx1.Text(), c.chosen) << c.cell;
    EXPECT_TRUE(form.cbx1.DroppedDown.get()) << c.cell;
    EXPECT_TRUE(form.cbx1.Visible.get()) << c.cell;
    EXPECT_EQ(grid.Cells[c.col][2].get(), c.cell) << "opening the list leaves the cell";
  }
}

// The fallback to item 0 needs an item to exist; with an empty list the index stays at -1, yet the
// drop-down still appears.
TEST_F(GridEditingTest, AnEmptyChoiceListOpensWithNothingToPick) {
  form.ScanersList = L"";
  Release(2, 1);
  EXPECT_TRUE(form.cbx1.Items->empty());
  EXPECT_EQ(form.cbx1.ItemIndex.get(), -1);
  EXPECT_TRUE(form.cbx1.Visible.get());
}

// A window that shows the grid's client area at an offset in the form's.
class ShiftedGeometry : public ModelGeometry {
 public:
  TPoint MapClientPoint(const TControl& from, const TControl& to, TPoint point) const override {
    // Logs the direction of each request, which the test compares to be sure that the mapping runs
    // from the grid to the form and is asked for once per release.
    asked.push_back(from.Name() + L" -> " + to.Name());
    return {point.x + by.x, point.y + by.y};
  }
  TPoint by;
  // Mutable because the overridden method is const and still has to record its calls.
  mutable std::vector<std::wstring> asked;
};

TEST_F(GridEditingTest, DropDownCoversTheCellInTheWindowsCoordinates) {
  struct Case {
    int col, row;
    TPoint origin;
    TRect bounds;
  };
  // Expected bounds are the cell's rectangle moved by the origin: column 4, row 1 starts at (202,
  // 19), and with origin (10, 60) the list starts at (212, 79). The size stays that of the cell.
  const Case cases[] = {
      {2, 1, {0, 48}, {88, 67, 88 + 94, 67 + 18}},
      {6, 2, {0, 48}, {322, 86, 322 + 114, 86 + 18}},
      {4, 1, {10, 60}, {212, 79, 212 + 64, 79 + 18}},
  };
  ShiftedGeometry geometry;
  form.Model().geometry = &geometry;
  for (const Case& c : cases) {
    geometry.by = c.origin;
    geometry.asked.clear();
    Release(c.col, c.row);
    EXPECT_EQ(form.cbx1.BoundsRect(), c.bounds) << c.col << "," << c.row;
    // Asked when needed, from the grid to the drop-down's own parent, the window.
    EXPECT_EQ(geometry.asked, std::vector<std::wstring>{L"StringGrid1 -> Form1"});
  }
  // The form outlives the local geometry, so the pointer has to go before the test ends; the check
  // below also needs it to be null.
  form.Model().geometry = nullptr;

  // With no window, the places of the grid, its page and the page control lead to the form.
  Release(2, 1);
  const TPoint shift{grid.Left + form.TabSheet2.Left + form.PageControl1.Left,
                     grid.Top + form.TabSheet2.Top + form.PageControl1.Top};
  EXPECT_EQ(form.cbx1.BoundsRect(),
            (TRect{88 + shift.x, 19 + shift.y, 88 + 94 + shift.x, 19 + 18 + shift.y}));
}

TEST_F(GridEditingTest, APickGoesToTheClickedCellWhicheverButtonOpenedTheList) {
  for (TMouseButton button : {TMouseButton::mbLeft, TMouseButton::mbMiddle}) {
    // The current cell is put away from the clicked one on purpose. A pick written to the current
    // cell would overwrite the id in row 1, which is checked below.
    grid.SetCurrentCell(0, 1);  // a middle release does not move the current cell by itself
    Release(4, 2, button);
    form.cbx1.ItemIndex = 2;
    form.cbx1Click(&form.cbx1);
    EXPECT_EQ(grid.Cells[4][2].get(), L"ОФДАТОЛ");
    EXPECT_EQ(grid.Cells[0][1].get(), L"680011-01");
    EXPECT_FALSE(form.cbx1.Visible.get());
    // Restored so that the second round starts from a different text; otherwise the cell would
    // already hold the expected pick.
    grid.Cells[4][2] = L"Штрих";
  }
}

// Confirming without choosing still writes. "Выкл." matches no item, so "Выкл" at index 0 is
// preselected and replaces it; "Unknown" is replaced by the empty first name in the same way.
TEST_F(GridEditingTest, PickingThePreselectedItemWritesItAsListed) {
  struct Case {
    int col, row;
    const wchar_t *before, *after;
  };
  const Case cases[] = {{5, 1, L"Выкл.", L"Выкл"}, {2, 2, L"Unknown", L""}};
  for (const Case& c : cases) {
    ASSERT_EQ(grid.Cells[c.col][c.row].get(), c.before);
    Release(c.col, c.row);
    form.cbx1Click(&form.cbx1);
    EXPECT_EQ(grid.Cells[c.col][c.row].get(), c.after) << c.before;
  }
}

TEST_F(GridEditingTest, MovingOverTheGridHidesTheDropDownAndKeepsTheCell) {
  Release(6, 1);
  ASSERT_TRUE(form.cbx1.Visible.get());
  form.StringGrid1MouseMove(&grid, 0, 200, 30);
  EXPECT_FALSE(form.cbx1.Visible.get());
  EXPECT_EQ(grid.Cells[6][1].get(), L"МЕРА ВП 3-30");
}

TEST_F(GridEditingTest, CheckBoxesAreDrawnInTheOnOffColumnsOfLoadedRows) {
  RecordingCanvas canvas;
  grid.View.Canvas = &canvas;
  struct Case {
    int col, row;
    const wchar_t* cell;
    TRect rect;
    std::vector<RecordingCanvas::Box> drawn;
  };
  // The box is 12 pixels square, 2 from the cell's left edge and centred in height: a cell from 19
  // to 37 leaves 18 - 12 = 6, half of it above, so the top is 22. Text other than a trimmed "0"
  // counts as checked, "2" included.
  const Case cases[] = {
      {1, 1, L"1", {69, 19, 87, 37}, {{{71, 22, 83, 34}, true}}},
      {3, 2, L"0", {183, 38, 201, 56}, {{{185, 41, 197, 53}, false}}},
      {3, 2, L" 0 ", {183, 38, 201, 56}, {{{185, 41, 197, 53}, false}}},
      {1, 2, L"2", {69, 38, 87, 56}, {{{71, 41, 83, 53}, true}}},
      {1, 2, L"1", {0, 0, 20, 25}, {{{2, 6, 14, 18}, true}}},  // half of an odd height rounds toward zero
      {1, 0, L"Вкл/Выкл Сканер", {69, 0, 87, 18}, {}},
      {2, 1, L"Honeywell", {88, 19, 182, 37}, {}},
  };
  for (const Case& c : cases) {
    canvas.boxes.clear();
    grid.Cells[c.col][c.row] = c.cell;
    form.StringGrid1DrawCell(&grid, c.col, c.row, c.rect, 0);
    EXPECT_EQ(canvas.boxes, c.drawn) << c.col << "," << c.row << " " << c.cell;
  }

  // Without profiles, row 1 of the column is empty and no box is drawn in that column.
  canvas.boxes.clear();
  grid.Cells[1][1] = L"";
  form.StringGrid1DrawCell(&grid, 1, 2, {69, 38, 87, 56}, 0);
  EXPECT_TRUE(canvas.boxes.empty());
  // Column 3 still holds "0" in row 1, so its box is drawn: the check for an empty row 1 is made
  // per column.
  form.StringGrid1DrawCell(&grid, 3, 2, {183, 38, 201, 56}, 0);
  EXPECT_EQ(canvas.boxes.size(), 1u);
}

// What a click or a key leaves in the model: every cell, the drop-down and the repaints asked for.
struct Outcome {
  Cells cells;
  bool shown;
  bool dropped;
  std::vector<std::wstring> items;
  int index;
  TRect bounds;
  int repaints;
  bool operator==(const Outcome&) const = default;
};

// Compares whole snapshots of the model, so that a key can be held against a click without listing
// the expected cells, bounds and counts for each case.
class GridKeyboardTest : public GridEditingTest {
 protected:
  Outcome Now() {
    const TComboBox& c = form.cbx1;
    return {All(), c.Visible, c.DroppedDown, c.Items, c.ItemIndex, c.BoundsRect(), repaints.repaints};
  }
  // Back to the fixture's rows with the drop-down hidden and no repaint counted.
  void Reset(bool loaded) {
    Fill(1, {L"680011-01", L"1", L"Honeywell", L"0", L"АТОЛ", L"Выкл.", L"МЕРА ВП 3-30"});
    Fill(2, {L"680011-02", L"2", L"Unknown", L" 0 ", L"Штрих", L"2", L""});
    if (!loaded) grid.Cells[0][1] = L"";
    form.cbx1.Visible = false;
    form.cbx1.DroppedDown = false;
    form.cbx1.Items = {};
    form.cbx1.ItemIndex = -1;
    // A fixed place away from the cells, so bounds left by an earlier opening cannot pass for the
    // result of the next one.
    form.cbx1.SetBounds(344, 216, 88, 21);
    repaints.repaints = 0;
  }
  // The handler takes the key by reference and sets it to 0 when it uses it; the returned value
  // tells whether the key was taken.
  VirtualKey Press(VirtualKey key, TShiftState shift) {
    form.StringGrid1KeyDown(&grid, key, shift);
    return key;
  }
};

// A key on the current cell reaches the very rules of a left click in its middle, or nothing at all.
TEST_F(GridKeyboardTest, KeysOnTheCurrentCellActAsALeftClickThereOrNotAtAll) {
  struct Case {
    const char* what;
    VirtualKey key;
    TShiftState shift;
    int col, row;
    // Taken means that the key is consumed, not that something changed: before any load, Space on
    // a check cell is taken although the matching click leaves everything as it was.
    bool taken;
    bool loaded = true;
  };
  const Case cases[] = {
      {"Space on a check cell", vkSpace, 0, 1, 1, true},
      {"Space on a check cell holding 2", vkSpace, 0, 1, 2, true},
      {"Space on a check cell holding a blank 0", vkSpace, ssShift, 3, 2, true},
      {"Space before any load", vkSpace, 0, 1, 1, true, false},
      {"Enter on a name cell", vkReturn, 0, 2, 1, true},
      {"Enter on a name the list lacks", vkReturn, 0, 2, 2, true},
      {"F4 on a version cell", vkF4, 0, 5, 1, true},
      {"Alt+Down on a scale name", vkDown, ssAlt, 6, 2, true},
      {"Enter before any load", vkReturn, 0, 4, 1, true, false},
      {"Enter on a check cell", vkReturn, 0, 1, 1, false},
      {"Space on a name cell", vkSpace, 0, 2, 1, false},
      {"Down alone moves, it opens nothing", vkDown, 0, 2, 1, false},
      {"Alt+F4 is the window's close", vkF4, ssAlt, 2, 1, false},
      {"Alt+Space is the window's menu", vkSpace, ssAlt, 1, 1, false},
      {"Enter on the id", vkReturn, 0, 0, 1, false},
      {"Escape in the grid", vkEscape, 0, 2, 1, false},
  };
  for (const Case& c : cases) {
    Reset(c.loaded);
    grid.SetCurrentCell(c.col, c.row);
    const Outcome before = Now();
    Release(c.col, c.row);
    const Outcome clicked = Now();

    // The key has to start from the same state as the click. In the first case the click turns "1"
    // into "0"; without this reset, Space would turn it back to "1" and the snapshots would
    // differ.
    Reset(c.loaded);
    grid.SetCurrentCell(c.col, c.row);
    const VirtualKey left = Press(c.key, c.shift);
    EXPECT_EQ(left, c.taken ? 0 : c.key) << c.what;
    EXPECT_EQ(Now(), c.taken ? clicked : before) << c.what;
  }
}

TEST_F(GridKeyboardTest, EnterOpensThePickGoesIntoTheCellAndEscapeLeavesItAsItWas) {
  grid.SetCurrentCell(4, 2);  // "Штрих", the last fiscal register
  EXPECT_EQ(Press(vkReturn, 0), 0);
  ASSERT_TRUE(form.cbx1.Visible.get());
  EXPECT_TRUE(form.cbx1.DroppedDown.get());
  EXPECT_EQ(form.cbx1.ItemIndex.get(), 4);
  form.cbx1.ItemIndex = 3;  // the arrows in the opened list
  form.cbx1Click(&form.cbx1);
  EXPECT_EQ(grid.Cells[4][2].get(), L"ИСКРА");
  EXPECT_FALSE(form.cbx1.Visible.get());

  struct Case {
    const char* what;
    VirtualKey key;
    bool closes;
  };
  for (const Case& c : {Case{"Escape", vkEscape, true}, Case{"Enter", vkReturn, false},
                        Case{"Down", vkDown, false}, Case{"Space", vkSpace, false}}) {
    grid.SetCurrentCell(2, 1);
    Press(vkF4, 0);
    ASSERT_TRUE(form.cbx1.Visible.get()) << c.what;
    // Moves the selection to Zebra_Scanner without a pick. The cell must still read Honeywell
    // afterwards, since a key in the list writes nothing; that is left to cbx1Click.
    form.cbx1.ItemIndex = 3;
    // A copy, because the handler may zero the key and the case is const.
    VirtualKey key = c.key;
    form.cbx1KeyDown(&form.cbx1, key, 0);
    EXPECT_EQ(key, c.closes ? 0 : c.key) << c.what;
    EXPECT_EQ(form.cbx1.Visible.get(), !c.closes) << c.what;
    EXPECT_EQ(form.cbx1.DroppedDown.get(), !c.closes) << c.what;
    EXPECT_EQ(grid.Cells[2][1].get(), L"Honeywell") << c.what;
  }
}

}  // namespace
}  // namespace kavel::test
