// The grid's client object: a table whose children are its rows, the header row first. It also answers for a
// cell named by the child ids that events use (GridChildId::OfCell).
#include <memory>
#include <utility>

#include "ui/win32/accessibility/GridChildId.h"
#include "ui/win32/accessibility/GridElement.h"

namespace kavel::win32 {

namespace {

class GridTableAccessible final : public GridElement {
 public:
  explicit GridTableAccessible(std::shared_ptr<GridAccessLink> link) : GridElement(std::move(link)) {}

 private:
  bool Exists(const TStringGrid&) const override { return true; }
  ComRef<GridElement> Child(const TStringGrid&, LONG id) const override {
    if (const std::optional<int> row = GridChildId::IndexOf(id)) return NewGridRow(Link(), *row);
    if (const std::optional<TPoint> cell = GridChildId::CellOf(id))
      return NewGridCell(Link(), cell->x, cell->y);
    return {};
  }
  HRESULT Parent(GridAccessSource& source, IDispatch** parent) const override {
    return WindowObjectOf(source.Window(), parent);
  }
  long ChildCount(const TStringGrid& grid) const override { return grid.RowCount; }
  HRESULT Name(GridAccessSource& source, BSTR* name) const override {
    return AnswerText(source.Name(), name);
  }
  LONG Role(GridAccessSource&) const override { return ROLE_SYSTEM_TABLE; }
  LONG State(GridAccessSource&, bool focused) const override {
    return STATE_SYSTEM_FOCUSABLE | (focused ? STATE_SYSTEM_FOCUSED : 0);
  }
  // The current cell, while the grid has the keyboard focus and a body row.
  HRESULT Focus(GridAccessSource& source, VARIANT* focused) const override {
    const TStringGrid& grid = source.Model();
    if (::GetFocus() != source.Window() || grid.Row() < grid.FixedRows || grid.RowCount <= grid.FixedRows)
      return AnswerNothing(focused);
    return AnswerObject(NewGridCell(Link(), grid.Col(), grid.Row()).Get(), focused);
  }
  std::optional<RECT> Location(const GridAccessSource& source) const override {
    return ClientOnScreen(source.Window());
  }
  ComRef<GridElement> Navigate(const GridAccessSource& source, long direction) const override {
    const TStringGrid& grid = source.Model();
    const int row = direction == NAVDIR_FIRSTCHILD  ? 0
                    : direction == NAVDIR_LASTCHILD ? grid.RowCount - 1
                                                    : -1;
    if (row < 0 || row >= grid.RowCount) return {};
    return NewGridRow(Link(), row);
  }
  // The row under the point; the table itself between the cells.
  HRESULT HitTest(const std::optional<TPoint>& cell, VARIANT* found) const override {
    if (!cell) return AnswerNumber(CHILDID_SELF, found);
    return AnswerObject(NewGridRow(Link(), cell->y).Get(), found);
  }
};

}  // namespace

ComRef<GridElement> NewGridTable(const std::shared_ptr<GridAccessLink>& link) {
  return NewAccessible<GridTableAccessible>(link);
}

}  // namespace kavel::win32
