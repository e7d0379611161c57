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
  for (const Case& c :
       {Case{0, 0, 0, 0}, Case{68, 18, 0, 0}, Case{69, 19, 1, 1}, Case{87, 37, 1, 1}, Case{88, 38, 2, 2},
        Case{-1, 5, -1, -1}, Case{5, 400, -1, -1}, Case{476, 241, -1, -1}}) {
    int col = 0, row = 0;
    grid.MouseToCell(c.x, c.y, col, row);
    EXPECT_EQ(col, c.col) << c.x << "," << c.y;
    EXPECT_EQ(row, c.row) << c.x << "," << c.y;
  }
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
