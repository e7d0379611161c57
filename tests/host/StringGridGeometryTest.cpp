#include <gtest/gtest.h>

#include "app/model/StringGrid.h"

namespace kavel {
namespace {

class GridGeometry : public ::testing::Test {
 protected:
  GridGeometry() {
    grid.ColWidths[1] = 18;
    grid.ColWidths[2] = 94;
    grid.RowCount = 5;
  }
  // Declared before the grid because members are built in this order and the grid's constructor
  // takes the hub.
  ModelHub hub;
  TStringGrid grid{hub, L"StringGrid1", nullptr, Place(-6, -2, 481, 246), 7, 2};
};

TEST_F(GridGeometry, CellRectFollowsWidthsAndOnePixelLines) {
  EXPECT_EQ(grid.CellRect(0, 0), (TRect{0, 0, 68, 18}));
  EXPECT_EQ(grid.CellRect(1, 1), (TRect{69, 19, 87, 37}));
  EXPECT_EQ(grid.CellRect(2, 2), (TRect{88, 38, 182, 56}));
}

TEST_F(GridGeometry, PointsMapToTheCellThatOwnsThemIncludingItsRightAndLowerLine) {
  struct Case {
    int x, y, col, row;
  };
  // The line at x 68 lies outside the rectangle of column 0 yet still hits it; column 1 begins at
  // 69. A miss in one direction sets both indices to -1.
  for (const Case& c :
       {Case{0, 0, 0, 0}, Case{68, 18, 0, 0}, Case{69, 19, 1, 1}, Case{87, 37, 1, 1}, Case{88, 38, 2, 2},
        Case{-1, 5, -1, -1}, Case{5, 400, -1, -1}, Case{476, 241, -1, -1}}) {
    int col = 0, row = 0;
    grid.MouseToCell(c.x, c.y, col, row);
    EXPECT_EQ(col, c.col) << c.x << "," << c.y;
    EXPECT_EQ(row, c.row) << c.x << "," << c.y;
  }
}

TEST_F(GridGeometry, KnowsItsCellsItsSelectionAndItsCurrentCell) {
  struct Case {
    int col, row;
    bool has;
  };
  for (const Case& c : {Case{0, 0, true}, Case{6, 4, true}, Case{7, 0, false}, Case{0, 5, false},
                        Case{-1, 0, false}, Case{0, -1, false}}) {
    EXPECT_EQ(grid.HasCell(c.col, c.row), c.has) << c.col << "," << c.row;
  }

  grid.SetCurrentCell(2, 3);
  EXPECT_TRUE(grid.IsCurrent(2, 3));
  EXPECT_FALSE(grid.IsCurrent(3, 2));
  EXPECT_TRUE(grid.InSelection(2, 3));
  EXPECT_FALSE(grid.InSelection(2, 2));

  grid.SetSelection({1, 1, 3, 2});
  struct Selected {
    int col, row;
    bool in;
  };
  for (const Selected& c :
       {Selected{1, 1, true}, Selected{3, 2, true}, Selected{2, 1, true}, Selected{0, 1, false},
        Selected{4, 2, false}, Selected{1, 3, false}, Selected{1, 0, false}}) {
    EXPECT_EQ(grid.InSelection(c.col, c.row), c.in) << c.col << "," << c.row;
  }
  EXPECT_TRUE(grid.IsCurrent(2, 3));
}

TEST_F(GridGeometry, ScrollingKeepsTheHeaderRowAndMovesTheBody) {
  grid.SetScrollPosition(1, 3);
  EXPECT_EQ(grid.CellRect(0, 0), TRect{});
  EXPECT_EQ(grid.CellRect(1, 0), (TRect{0, 0, 18, 18}));
  EXPECT_EQ(grid.CellRect(1, 2), TRect{});
  EXPECT_EQ(grid.CellRect(1, 3), (TRect{0, 19, 18, 37}));
  int col = 0, row = 0;
  grid.MouseToCell(5, 25, col, row);
  EXPECT_EQ(col, 1);
  EXPECT_EQ(row, 3);
}

// Columns 68, 18, 94, 68, 68, 68, 68 wide; rows 18 high under a header of 18 and its line; 1-pixel lines.
TEST_F(GridGeometry, TheLargestScrollPositionStillShowsTheLastColumnAndRowWhole) {
  struct Case {
    int clientWidth, clientHeight, rowCount, maxLeftCol, maxTopRow;
  };
  // At 300 by 60 the last four columns need 4 * 68 + 3 = 275 pixels and column 2 would add 95, so
  // the limit is 3. 275 by 56 fits exactly, as no line is needed after the last cell.
  for (const Case& c :
       {Case{477, 242, 5, 0, 1}, Case{300, 60, 5, 3, 3}, Case{275, 56, 5, 3, 3}, Case{301, 61, 5, 3, 3},
        Case{300, 60, 1, 3, 1}, Case{68, 37, 5, 6, 4}, Case{40, 30, 5, 6, 4}}) {
    grid.View.ClientWidth = c.clientWidth;
    grid.View.ClientHeight = c.clientHeight;
    grid.RowCount = c.rowCount;
    EXPECT_EQ(grid.MaxLeftCol(), c.maxLeftCol) << c.clientWidth << "x" << c.clientHeight;
    EXPECT_EQ(grid.MaxTopRow(), c.maxTopRow) << c.clientWidth << "x" << c.clientHeight;
  }
}

TEST_F(GridGeometry, ShowingACellWholeScrollsAsLittleAsNeeded) {
  struct Case {
    int leftCol, topRow, col, row, shownLeftCol, shownTopRow;
  };
  grid.View.ClientWidth = 300;
  grid.View.ClientHeight = 60;
  // From top row 1, row 3 would end at 19 + 56 = 75, beyond 60, so the top moves to 2 and no
  // further. A cell in header row 0 leaves the top row alone.
  for (const Case& c : {Case{0, 1, 6, 4, 3, 3}, Case{0, 1, 2, 2, 0, 1}, Case{0, 1, 3, 3, 0, 2},
                        Case{3, 3, 1, 0, 1, 3}, Case{3, 3, 4, 2, 3, 2}, Case{3, 3, 5, 4, 3, 3}}) {
    grid.SetScrollPosition(c.leftCol, c.topRow);
    int leftCol = -1, topRow = -1;
    grid.ScrollPositionShowing(c.col, c.row, leftCol, topRow);
    EXPECT_EQ(leftCol, c.shownLeftCol) << c.col << "," << c.row << " from " << c.leftCol << "," << c.topRow;
    EXPECT_EQ(topRow, c.shownTopRow) << c.col << "," << c.row << " from " << c.leftCol << "," << c.topRow;
  }
}

TEST_F(GridGeometry, ShrinkingDropsCellsAndGrowingBringsThemBackEmpty) {
  grid.Cells[3][4] = L"x";
  grid.RowCount = 2;
  EXPECT_EQ(grid.Cells[3][4].get(), L"");
  grid.RowCount = 5;
  EXPECT_EQ(grid.Cells[3][4].get(), L"");
  EXPECT_EQ(static_cast<int>(grid.RowCount), 5);
}

}  // namespace
}  // namespace kavel
