// A row of the grid: its children are its cells; it is named by its first cell, the profile's id.
#include <memory>
#include <utility>

#include "ui/win32/accessibility/GridChildId.h"
#include "ui/win32/accessibility/GridElement.h"

namespace kavel::win32 {

namespace {

class GridRowAccessible final : public GridElement {
 public:
  GridRowAccessible(std::shared_ptr<GridAccessLink> link, int row)
      : GridElement(std::move(link)), row_(row) {}

 private:
  bool Exists(const TStringGrid& grid) const override { return row_ >= 0 && row_ < grid.RowCount; }
  ComRef<GridElement> Child(const TStringGrid&, LONG id) const override {
    const std::optional<int> col = GridChildId::IndexOf(id);
    if (!col) return {};
    return NewGridCell(Link(), *col, row_);
  }
  HRESULT Parent(GridAccessSource&, IDispatch** parent) const override {
    *parent = NewGridTable(Link()).Detach();
    return S_OK;
  }
  long ChildCount(const TStringGrid& grid) const override { return grid.ColCount; }
  HRESULT Name(GridAccessSource& source, BSTR* name) const override {
    return AnswerText(source.Model().Cell(0, row_), name);
  }
  LONG Role(GridAccessSource&) const override { return ROLE_SYSTEM_ROW; }
  LONG State(GridAccessSource& source, bool) const override {
    return OnScreen(source) ? 0 : STATE_SYSTEM_OFFSCREEN;
  }
  std::optional<RECT> Location(const GridAccessSource& source) const override { return OnScreen(source); }
  ComRef<GridElement> Navigate(const GridAccessSource& source, long direction) const override {
    const TStringGrid& grid = source.Model();
    switch (direction) {
      case NAVDIR_FIRSTCHILD:
        return NewGridCell(Link(), 0, row_);
      case NAVDIR_LASTCHILD:
        return NewGridCell(Link(), grid.ColCount - 1, row_);
      case NAVDIR_UP:
      case NAVDIR_PREVIOUS:
        return RowAt(grid, row_ - 1);
      case NAVDIR_DOWN:
      case NAVDIR_NEXT:
        return RowAt(grid, row_ + 1);
      default:
        return {};
    }
  }
  // The cell under the point, when it is one of this row's.
  HRESULT HitTest(const std::optional<TPoint>& cell, VARIANT* found) const override {
    if (!cell || cell->y != row_) return AnswerNothing(found);
    return AnswerObject(NewGridCell(Link(), cell->x, cell->y).Get(), found);
  }

  ComRef<GridElement> RowAt(const TStringGrid& grid, int row) const {
    if (row < 0 || row >= grid.RowCount) return {};
    return NewGridRow(Link(), row);
  }
  // The part of the row that is shown, in screen pixels: its shown cells together.
  std::optional<RECT> OnScreen(const GridAccessSource& source) const {
    std::optional<RECT> whole;
    for (int col = 0; col < source.Model().ColCount; ++col) {
      const std::optional<RECT> cell = source.CellOnScreen(col, row_);
      if (!cell) continue;
      if (!whole) {
        whole = cell;
      } else {
        ::UnionRect(&*whole, &*whole, &*cell);
      }
    }
    return whole;
  }

  int row_;
};

}  // namespace

ComRef<GridElement> NewGridRow(const std::shared_ptr<GridAccessLink>& link, int row) {
  return NewAccessible<GridRowAccessible>(link, row);
}

}  // namespace kavel::win32
