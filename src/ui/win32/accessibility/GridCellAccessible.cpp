// A cell of the grid: a column header in the header row, a check box where the cell's paint event draws one,
// else a cell whose value is its text. Body cells can be selected and focused.
#include <memory>
#include <utility>

#include "ui/win32/accessibility/GridElement.h"

namespace kavel::win32 {

namespace {

constexpr wchar_t kToggle[] = L"Переключить";

class GridCellAccessible final : public GridElement {
 public:
  GridCellAccessible(std::shared_ptr<GridAccessLink> link, int col, int row)
      : GridElement(std::move(link)), col_(col), row_(row) {}

 private:
  bool Exists(const TStringGrid& grid) const override { return grid.HasCell(col_, row_); }
  ComRef<GridElement> Child(const TStringGrid&, LONG) const override { return {}; }
  HRESULT Parent(GridAccessSource&, IDispatch** parent) const override {
    *parent = NewGridRow(Link(), row_).Detach();
    return S_OK;
  }
  long ChildCount(const TStringGrid&) const override { return 0; }
  HRESULT Name(GridAccessSource& source, BSTR* name) const override {
    return AnswerText(Read(source).name, name);
  }
  HRESULT Value(GridAccessSource& source, BSTR* value) const override {
    return AnswerText(source.Model().Cell(col_, row_), value);
  }
  LONG Role(GridAccessSource& source) const override {
    switch (Read(source).role) {
      case CellRole::ColumnHeader:
        return ROLE_SYSTEM_COLUMNHEADER;
      case CellRole::CheckBox:
        return ROLE_SYSTEM_CHECKBUTTON;
      case CellRole::Cell:
        break;
    }
    return ROLE_SYSTEM_CELL;
  }
  LONG State(GridAccessSource& source, bool focused) const override {
    const TStringGrid& grid = source.Model();
    LONG flags = source.CellOnScreen(col_, row_) ? 0 : STATE_SYSTEM_OFFSCREEN;
    if (row_ < grid.FixedRows) return flags;
    flags |= STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if (grid.InSelection(col_, row_)) flags |= STATE_SYSTEM_SELECTED;
    if (focused && grid.IsCurrent(col_, row_)) flags |= STATE_SYSTEM_FOCUSED;
    if (Read(source).checked) flags |= STATE_SYSTEM_CHECKED;
    return flags;
  }
  HRESULT DefaultAction(GridAccessSource& source, BSTR* action) const override {
    if (!source.CheckBoxOf(col_, row_)) return S_FALSE;
    return AnswerText(kToggle, action);
  }
  HRESULT DoDefaultAction(GridAccessSource& source) const override {
    if (!source.CheckBoxOf(col_, row_)) return DISP_E_MEMBERNOTFOUND;
    source.Click(col_, row_);
    return S_OK;
  }
  HRESULT Select(GridAccessSource& source, long flags) const override {
    if (row_ < source.Model().FixedRows) return DISP_E_MEMBERNOTFOUND;
    if ((flags & ~(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION)) != 0) return E_INVALIDARG;
    source.Select(col_, row_, (flags & SELFLAG_TAKEFOCUS) != 0);
    return S_OK;
  }
  std::optional<RECT> Location(const GridAccessSource& source) const override {
    return source.CellOnScreen(col_, row_);
  }
  ComRef<GridElement> Navigate(const GridAccessSource& source, long direction) const override {
    GridStep step{};
    switch (direction) {
      case NAVDIR_UP:
        step = GridStep::Up;
        break;
      case NAVDIR_DOWN:
        step = GridStep::Down;
        break;
      case NAVDIR_LEFT:
      case NAVDIR_PREVIOUS:
        step = GridStep::Left;
        break;
      case NAVDIR_RIGHT:
      case NAVDIR_NEXT:
        step = GridStep::Right;
        break;
      default:
        return {};
    }
    const std::optional<TPoint> cell = CellBeside(source.Model(), col_, row_, step);
    if (!cell) return {};
    return NewGridCell(Link(), cell->x, cell->y);
  }
  // Itself, when the point is on it.
  HRESULT HitTest(const std::optional<TPoint>& cell, VARIANT* found) const override {
    if (!cell || cell->x != col_ || cell->y != row_) return AnswerNothing(found);
    return AnswerNumber(CHILDID_SELF, found);
  }

  CellReading Read(GridAccessSource& source) const {
    return ReadCell(source.Model(), col_, row_, source.CheckBoxOf(col_, row_));
  }

  int col_;
  int row_;
};

}  // namespace

ComRef<GridElement> NewGridCell(const std::shared_ptr<GridAccessLink>& link, int col, int row) {
  return NewAccessible<GridCellAccessible>(link, col, row);
}

}  // namespace kavel::win32
