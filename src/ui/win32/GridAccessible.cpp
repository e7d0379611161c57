/*
 * Presents a string grid to screen readers through Microsoft Active Accessibility as a tree: the
 * grid, its rows, their cells. One class serves all three levels; an object holds only a node of
 * indexes and a shared link to the control, and is made anew for each answer. Calls that read the
 * grid run through With, which checks the link, the node and the child id before the body sees
 * them. Changes travel the other way as window events, whose negative child ids the grid's object
 * turns back into cells.
 */
#include "GridAccessible.h"

#include <algorithm>
#include <utility>

#include "Accessible.h"

namespace kavel::win32 {

namespace {

constexpr wchar_t kToggle[] = L"Переключить";
// The largest id still fits a 32-bit LONG: 0x7FFF rows of 0x10000 columns end at -0x7FFF0000.
constexpr int kIdRows = 0x7FFF;  // rows that a cell's child id tells apart
constexpr int kIdColumns = 0x10000;

// What one object stands for: the grid, one of its rows, or one cell.
struct Node {
  // The defaults make Node{} the grid itself, which get_accParent and NewGridAccessible rely on.
  enum Kind { Grid, Row, Cell } kind = Grid;
  // Stays -1 for the grid and for a row; the row index is -1 for the grid only.
  int col = -1;
  int row = -1;
};

// Tested anew on every call, because a client may keep an object while the grid loses rows. Fixed
// rows count too, so the headings can be reached like other cells.
bool Exists(const TStringGrid& grid, const Node& node) {
  switch (node.kind) {
    case Node::Grid:
      return true;
    case Node::Row:
      return node.row >= 0 && node.row < grid.RowCount;
    case Node::Cell:
      return node.row >= 0 && node.row < grid.RowCount && node.col >= 0 && node.col < grid.ColCount;
  }
  return false;
}

// The inverse of CellChildId: -65539 gives index 65538, which is column 2 of row 1. The result may
// lie outside the grid; Resolve checks that.
std::optional<Node> CellOfChildId(LONG id) {
  if (id >= 0) return std::nullopt;
  // Adding 1 before the sign is turned keeps the smallest LONG from overflowing.
  const LONG index = -(id + 1);
  return Node{Node::Cell, static_cast<int>(index % kIdColumns), static_cast<int>(index / kIdColumns)};
}

// For the methods that take no child id: With then resolves to the object's own node.
VARIANT Self() {
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

// Both corners are mapped in one call, which lets MapWindowPoints keep left and right in order for
// a mirrored window.
RECT ClientOnScreen(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return client;
}

// An object stands for a position, not for the data there: after the rows are replaced it answers
// for whatever is now at its indexes. It may outlive the control, since it shares only the link.
class GridNodeAccessible final : public AccessibleObject {
 public:
  GridNodeAccessible(std::shared_ptr<GridAccessLink> link, Node node) : link_(std::move(link)), node_(node) {}

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* found) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;

 private:
  // Runs the body with the living control and the node that the child id names: RPC_E_DISCONNECTED once the
  // control is gone, E_INVALIDARG for a child id this object does not know, E_FAIL for a row or cell that the
  // grid no longer has.
  template <class Body>
  HRESULT With(const VARIANT& child, Body&& body) const noexcept {
    // With is noexcept, so an exception that got past this point would end the process.
    return Guarded([&]() -> HRESULT {
      GridAccessSource* source = link_->source;
      if (source == nullptr) return RPC_E_DISCONNECTED;
      // The object's own node is checked first, so a stale row or cell answers E_FAIL whatever the
      // child id. A child that does not exist gives E_INVALIDARG below.
      if (!Exists(source->Model(), node_)) return E_FAIL;
      // lVal may be read only once the variant is known to hold a child id.
      if (!IsChildId(child)) return E_INVALIDARG;
      const std::optional<Node> node = Resolve(source->Model(), child.lVal);
      if (!node) return E_INVALIDARG;
      return body(*source, *node);
    });
  }
  std::optional<Node> Resolve(const TStringGrid& grid, LONG id) const;
  ComRef<IAccessible> ObjectOf(const Node& node) const {
    return NewAccessible<GridNodeAccessible>(link_, node);
  }
  static std::optional<RECT> RowOnScreen(const GridAccessSource& source, int row);

  std::shared_ptr<GridAccessLink> link_;
  Node node_;
};

// Positive ids count from 1: child 3 of the grid is row 2, and child 3 of a row is column 2.
// Negative ids name a cell directly and are understood by the grid alone. A cell has no children,
// so it knows no id but CHILDID_SELF.
std::optional<Node> GridNodeAccessible::Resolve(const TStringGrid& grid, LONG id) const {
  if (id == CHILDID_SELF) return node_;
  std::optional<Node> node;
  if (node_.kind == Node::Grid) {
    node = id > 0 ? Node{Node::Row, -1, static_cast<int>(id - 1)} : CellOfChildId(id);
  } else if (node_.kind == Node::Row && id > 0) {
    node = Node{Node::Cell, static_cast<int>(id - 1), node_.row};
  }
  if (node && !Exists(grid, *node)) return std::nullopt;
  return node;
}

// Joins the rectangles of the row's cells that are in view. Empty when none of them is, which
// get_accState reports as off screen and accLocation as S_FALSE.
std::optional<RECT> GridNodeAccessible::RowOnScreen(const GridAccessSource& source, int row) {
  std::optional<RECT> whole;
  for (int col = 0; col < source.Model().ColCount; ++col) {
    const std::optional<RECT> cell = source.CellOnScreen(col, row);
    if (!cell) continue;
    if (!whole) {
      whole = cell;
    } else {
      ::UnionRect(&*whole, &*whole, &*cell);
    }
  }
  return whole;
}

HRESULT STDMETHODCALLTYPE GridNodeAccessible::get_accParent(IDispatch** parent) {
  if (parent == nullptr) return E_POINTER;
  *parent = nullptr;
  return With(Self(), [&](GridAccessSource& source, const Node& node) -> HRESULT {
    // Above the grid comes the window's own accessible object, which ties this tree to the rest of
    // the desktop.
    if (node.kind == Node::Grid) return WindowObjectOf(source.Window(), parent);
    const Node up = node.kind == Node::Cell ? Node{Node::Row, -1, node.row} : Node{};
    *parent = ObjectOf(up).Detach();
    return S_OK;
  });
}

// Counts only the children with positive ids. The cells that the grid also knows by negative ids
// are left out, as they are children of their rows.
HRESULT STDMETHODCALLTYPE GridNodeAccessible::get_accChildCount(long* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return With(Self(), [&](GridAccessSource& source, const Node& node) -> HRESULT {
    const TStringGrid& grid = source.Model();
    *count = node.kind == Node::Grid ? grid.RowCount : node.kind == Node::Row ? grid.ColCount : 0;
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE GridNodeAccessible::get_accChild(VARIANT child, IDispatch** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  // Resolve would take this id for the object's own node, and a client walking down the tree would
  // meet the same node for ever.
  if (IsChildId(child) && child.lVal == CHILDID_SELF) return E_INVALIDARG;
  return With(child, [&](GridAccessSource&, const Node& node) -> HRESULT {
    *object = ObjectOf(node).Detach();
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE GridNodeAccessible::get_accName(VARIANT child, BSTR* name) {
  if (name == nullptr) return E_POINTER;
  *name = nullptr;
  return With(child, [&](GridAccessSource& source, const Node& node) -> HRESULT {
    const TStringGrid& grid = source.Model();
    switch (node.kind) {
      case Node::Grid:
        return AnswerText(source.Name(), name);
      case Node::Row:  // a row is named by its first cell: the profile's id
        return AnswerText(grid.Cell(0, node.row), name);
      case Node::Cell:
        return AnswerText(ReadCell(grid, node.col, node.row, source.CheckBoxOf(node.col, node.row)).name,
                          name);
    }
    return E_FAIL;
  });
}

HRESULT STDMETHODCALLTYPE GridNodeAccessible::get_accValue(VARIANT child, BSTR* value) {
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  return With(child, [&](GridAccessSource& source, const Node& node) -> HRESULT {
    // Only cells have a value. It is the text as the model holds it, while the name is what
    // ReadCell makes of the cell.
    if (node.kind != Node::Cell) return DISP_E_MEMBERNOTFOUND;
    return AnswerText(source.Model().Cell(node.col, node.row), value);
  });
}

HRESULT STDMETHODCALLTYPE GridNodeAccessible::get_accRole(VARIANT child, VARIANT* role) {
  if (role == nullptr) return E_POINTER;
  // Emptied before With runs, so the caller finds a valid variant when the call fails.
  role->vt = VT_EMPTY;
  return With(child, [&](GridAccessSource& source, const Node& node) -> HRESULT {
    switch (node.kind) {
      case Node::Grid:
        return AnswerNumber(ROLE_SYSTEM_TABLE, role);
      case Node::Row:
        return AnswerNumber(ROLE_SYSTEM_ROW, role);
      case Node::Cell:
        // A cell's role depends on its place and its check box, so it is settled after the switch.
        break;
    }
    switch (ReadCell(source.Model(), node.col, node.row, source.CheckBoxOf(node.col, node.row)).role) {
      case TCellRole::ColumnHeader:
        return AnswerNumber(ROLE_SYSTEM_COLUMNHEADER, role);
      case TCellRole::CheckBox:
        return AnswerNumber(ROLE_SYSTEM_CHECKBUTTON, role);
      case TCellRole::Cell:
        break;
    }
    return AnswerNumber(ROLE_SYSTEM_CELL, role);
  });
}

HRESULT STDMETHODCALLTYPE GridNodeAccessible::get_accState(VARIANT child, VARIANT* state) {
  if (state == nullptr) return E_POINTER;
  state->vt = VT_EMPTY;
  return With(child, [&](GridAccessSource& source, const Node& node) -> HRESULT {
    HWND window = source.Window();
    const TStringGrid& grid = source.Model();
    // GetFocus sees only the calling thread's windows, so this holds on the thread that owns the
    // grid.
    const bool focused = ::GetFocus() == window;
    LONG flags = 0;
    if (!::IsWindowVisible(window)) flags |= STATE_SYSTEM_INVISIBLE;
    if (!::IsWindowEnabled(window)) flags |= STATE_SYSTEM_UNAVAILABLE;
    switch (node.kind) {
      case Node::Grid:
        // The grid and its current cell both report the focus while the window has it.
        flags |= STATE_SYSTEM_FOCUSABLE | (focused ? STATE_SYSTEM_FOCUSED : 0);
        break;
      case Node::Row:
        if (!RowOnScreen(source, node.row)) flags |= STATE_SYSTEM_OFFSCREEN;
        break;
      case Node::Cell: {
        if (!source.CellOnScreen(node.col, node.row)) flags |= STATE_SYSTEM_OFFSCREEN;
        // Cells in the fixed rows can be neither focused nor selected, in keeping with accSelect,
        // which refuses them.
        if (node.row < grid.FixedRows) break;
        flags |= STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
        const TGridRect s = grid.Selection();
        // The selection's right and bottom are inclusive, unlike a RECT's: left 1 and right 1 is
        // one column.
        if (node.col >= s.left && node.col <= s.right && node.row >= s.top && node.row <= s.bottom)
          flags |= STATE_SYSTEM_SELECTED;
        if (focused && node.col == grid.Col() && node.row == grid.Row()) flags |= STATE_SYSTEM_FOCUSED;
        if (ReadCell(grid, node.col, node.row, source.CheckBoxOf(node.col, node.row)).checked)
          flags |= STATE_SYSTEM_CHECKED;
        break;
      }
    }
    return AnswerNumber(flags, state);
  });
}

HRESULT STDMETHODCALLTYPE GridNodeAccessible::get_accFocus(VARIANT* focused) {
  if (focused == nullptr) return E_POINTER;
  focused->vt = VT_EMPTY;
  return With(Self(), [&](GridAccessSource& source, const Node& node) -> HRESULT {
    const TStringGrid& grid = source.Model();
    // Only the grid's object names a focused cell. With one fixed row and RowCount 1 there is no
    // data row, so nothing is reported even though the window has the focus.
    if (node.kind != Node::Grid || ::GetFocus() != source.Window() || grid.Row() < grid.FixedRows ||
        grid.RowCount <= grid.FixedRows)
      return AnswerNothing(focused);
    return AnswerObject(ObjectOf({Node::Cell, grid.Col(), grid.Row()}).Get(), focused);
  });
}

HRESULT STDMETHODCALLTYPE GridNodeAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (action == nullptr) return E_POINTER;
  *action = nullptr;
  return With(child, [&](GridAccessSource& source, const Node& node) -> HRESULT {
    // S_FALSE with a null string tells the client that there is no default action here.
    if (node.kind != Node::Cell || !source.CheckBoxOf(node.col, node.row)) return S_FALSE;
    return AnswerText(kToggle, action);
  });
}

HRESULT STDMETHODCALLTYPE GridNodeAccessible::accDoDefaultAction(VARIANT child) {
  return With(child, [&](GridAccessSource& source, const Node& node) -> HRESULT {
    // The same test as in get_accDefaultAction; the two must agree, so that a cell that names an
    // action can also perform it.
    if (node.kind != Node::Cell || !source.CheckBoxOf(node.col, node.row)) return DISP_E_MEMBERNOTFOUND;
    source.Click(node.col, node.row);
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE GridNodeAccessible::accSelect(long flags, VARIANT child) {
  return With(child, [&](GridAccessSource& source, const Node& node) -> HRESULT {
    if (node.kind != Node::Cell || node.row < source.Model().FixedRows) return DISP_E_MEMBERNOTFOUND;
    // Anything beyond these two flags is refused before the selection is touched. Both together, 1
    // | 2, pass; SELFLAG_ADDSELECTION, 8, does not, with or without them.
    if ((flags & ~(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION)) != 0) return E_INVALIDARG;
    // The cell is passed on in either case; SELFLAG_TAKEFOCUS only decides the last argument.
    source.Select(node.col, node.row, (flags & SELFLAG_TAKEFOCUS) != 0);
    return S_OK;
  });
}

// The outputs are zeroed before With, so they stay zero when the call fails or the place is out of
// view.
HRESULT STDMETHODCALLTYPE GridNodeAccessible::accLocation(long* left, long* top, long* width, long* height,
                                                          VARIANT child) {
  if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
  *left = *top = *width = *height = 0;
  return With(child, [&](GridAccessSource& source, const Node& node) -> HRESULT {
    std::optional<RECT> place;
    switch (node.kind) {
      case Node::Grid:
        place = ClientOnScreen(source.Window());
        break;
      case Node::Row:
        place = RowOnScreen(source, node.row);
        break;
      case Node::Cell:
        place = source.CellOnScreen(node.col, node.row);
        break;
    }
    if (!place) return S_FALSE;  // scrolled out of view
    return AnswerRectangle(*place, left, top, width, height);
  });
}

HRESULT STDMETHODCALLTYPE GridNodeAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
  if (end == nullptr) return E_POINTER;
  end->vt = VT_EMPTY;
  // The start may be a child id, so the step is taken from that child and not always from this
  // object.
  return With(start, [&](GridAccessSource& source, const Node& node) -> HRESULT {
    const TStringGrid& grid = source.Model();
    // Stays empty when nothing lies that way or the direction means nothing for this kind of node;
    // the answer is then an empty variant.
    std::optional<Node> to;
    // There is no wrapping at the ends. In a grid without rows, both rowAt(0) and rowAt(-1) find
    // nothing.
    const auto rowAt = [&](int row) {
      if (row >= 0 && row < grid.RowCount) to = Node{Node::Row, -1, row};
    };
    const auto cellBeside = [&](TGridStep step) {
      if (const std::optional<TPoint> cell = CellBeside(grid, node.col, node.row, step))
        to = Node{Node::Cell, cell->x, cell->y};
    };
    switch (node.kind) {
      case Node::Grid:
        if (direction == NAVDIR_FIRSTCHILD) rowAt(0);
        if (direction == NAVDIR_LASTCHILD) rowAt(grid.RowCount - 1);
        break;
      case Node::Row:
        if (direction == NAVDIR_FIRSTCHILD) to = Node{Node::Cell, 0, node.row};
        if (direction == NAVDIR_LASTCHILD) to = Node{Node::Cell, grid.ColCount - 1, node.row};
        // Rows are stacked, so previous and next are the same as up and down; for cells they are
        // left and right.
        if (direction == NAVDIR_UP || direction == NAVDIR_PREVIOUS) rowAt(node.row - 1);
        if (direction == NAVDIR_DOWN || direction == NAVDIR_NEXT) rowAt(node.row + 1);
        break;
      case Node::Cell:
        if (direction == NAVDIR_UP) cellBeside(TGridStep::Up);
        if (direction == NAVDIR_DOWN) cellBeside(TGridStep::Down);
        if (direction == NAVDIR_LEFT || direction == NAVDIR_PREVIOUS) cellBeside(TGridStep::Left);
        if (direction == NAVDIR_RIGHT || direction == NAVDIR_NEXT) cellBeside(TGridStep::Right);
        break;
    }
    if (!to) return AnswerNothing(end);
    return AnswerObject(ObjectOf(*to).Get(), end);
  });
}

// Descends one level per call, and the client asks the returned object again. For a point over
// column 2 of row 3 the grid answers row 3, that row answers the cell, and the cell answers
// CHILDID_SELF.
HRESULT STDMETHODCALLTYPE GridNodeAccessible::accHitTest(long x, long y, VARIANT* found) {
  if (found == nullptr) return E_POINTER;
  found->vt = VT_EMPTY;
  return With(Self(), [&](GridAccessSource& source, const Node& node) -> HRESULT {
    const POINT point{static_cast<LONG>(x), static_cast<LONG>(y)};
    const RECT client = ClientOnScreen(source.Window());
    if (!::PtInRect(&client, point)) return AnswerNothing(found);
    const std::optional<TPoint> cell = source.CellAt(point);
    switch (node.kind) {
      case Node::Grid:
        // Inside the client area but on no cell: the point belongs to the grid itself.
        if (!cell) return AnswerNumber(CHILDID_SELF, found);
        return AnswerObject(ObjectOf({Node::Row, -1, cell->y}).Get(), found);
      case Node::Row:
        // A row or a cell answers only for points of its own and reports nothing for its
        // neighbours'.
        if (!cell || cell->y != node.row) return AnswerNothing(found);
        return AnswerObject(ObjectOf({Node::Cell, cell->x, cell->y}).Get(), found);
      case Node::Cell:
        if (!cell || cell->x != node.col || cell->y != node.row) return AnswerNothing(found);
        return AnswerNumber(CHILDID_SELF, found);
    }
    return E_FAIL;
  });
}

}  // namespace

ComRef<IAccessible> NewGridAccessible(const std::shared_ptr<GridAccessLink>& link) {
  return NewAccessible<GridNodeAccessible>(link, Node{});
}

// Numbers the cells row by row downwards from -1, clear of CHILDID_SELF, which is 0, and of the
// rows' positive ids. Column 2 of row 1 becomes -(1 + 65536 + 2) = -65539. Indexes out of range
// are clamped, so row 40000 shares the ids of row 32766.
LONG CellChildId(int col, int row) {
  return -(1 + std::clamp(row, 0, kIdRows - 1) * static_cast<LONG>(kIdColumns) +
           std::clamp(col, 0, kIdColumns - 1));
}

// The events carry ids only, and a client comes back to the grid for the contents, so the model
// must hold the new state before this is called.
void TellGridNews(HWND grid, const TGridNews& news, TPoint current, bool focused) {
  // Sent first, so that clients learn of the new rows before they hear of single cells.
  if (news.rowsReplaced) ::NotifyWinEvent(EVENT_OBJECT_REORDER, grid, OBJID_CLIENT, CHILDID_SELF);
  for (const TPoint& cell : news.toggled)
    ::NotifyWinEvent(EVENT_OBJECT_STATECHANGE, grid, OBJID_CLIENT, CellChildId(cell.x, cell.y));
  // The text of a cell is its value and may feed its name, so both are announced.
  for (const TPoint& cell : news.rewritten) {
    ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, grid, OBJID_CLIENT, CellChildId(cell.x, cell.y));
    ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, grid, OBJID_CLIENT, CellChildId(cell.x, cell.y));
  }
  if (!news.currentMoved) return;
  ::NotifyWinEvent(EVENT_OBJECT_SELECTION, grid, OBJID_CLIENT, CellChildId(current.x, current.y));
  // The current cell can move while the focus is elsewhere; a focus event would then draw the
  // screen reader away from the control in use.
  if (focused) TellFocus(grid, current);
}

// Names the cell and not the grid as the focus, on the same level as the answer of get_accFocus.
void TellFocus(HWND grid, TPoint current) {
  ::NotifyWinEvent(EVENT_OBJECT_FOCUS, grid, OBJID_CLIENT, CellChildId(current.x, current.y));
}

}  // namespace kavel::win32
