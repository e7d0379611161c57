#pragma once
// The string grid for assistive tools (MSAA). The grid's client object is a table; its children are its rows,
// the header row first, each a child object (a row); a row's children are its cells, each a child object too
// (a column header, a cell, or a check box where the cell's paint event draws one). Rows and cells that are
// scrolled out of view are there as well, marked off-screen. Events name a cell by a child id of the grid's
// own (GridChildId::OfCell), which the grid's object resolves to the cell's object. One class per kind of
// element: GridTableAccessible.cpp, GridRowAccessible.cpp, GridCellAccessible.cpp, on GridElement.h.
#include <windows.h>

#include <oleacc.h>

#include <memory>
#include <optional>
#include <string>

#include "app/model/GridAccess.h"
#include "ui/win32/accessibility/ComRef.h"

namespace kavel::win32 {

// What the grid's accessible objects ask of the living control.
class GridAccessSource {
 public:
  virtual HWND Window() const = 0;
  virtual const TStringGrid& Model() const = 0;
  // The grid's own name.
  virtual std::wstring Name() const = 0;
  // What the cell's paint event draws of a check box.
  virtual std::optional<bool> CheckBoxOf(int col, int row) = 0;
  // The part of the cell that is shown, in screen pixels; nothing when none is.
  virtual std::optional<RECT> CellOnScreen(int col, int row) const = 0;
  // The cell under a point of the screen; nothing when the point is on no cell.
  virtual std::optional<TPoint> CellAt(POINT screen) const = 0;
  // A left click in the middle of the cell, once the caller has had its answer.
  virtual void Click(int col, int row) = 0;
  // The cell made the current one, and with focus the grid given the keyboard focus.
  virtual void Select(int col, int row, bool focus) = 0;

 protected:
  ~GridAccessSource() = default;
};

// What joins the accessible objects, which may outlive the control, to it: the control cuts it at
// WM_NCDESTROY.
struct GridAccessLink {
  GridAccessSource* source = nullptr;
};

// The grid's client object (OBJID_CLIENT).
ComRef<IAccessible> NewGridAccessible(const std::shared_ptr<GridAccessLink>& link);

// Raises the WinEvents (NotifyWinEvent) of what has changed; EVENT_OBJECT_FOCUS follows the current cell only
// while the grid has the keyboard focus.
void RaiseGridWinEvents(HWND grid, const GridChanges& changes, TPoint current, bool focused);

// EVENT_OBJECT_FOCUS for the current cell.
void RaiseFocusWinEvent(HWND grid, TPoint current);

}  // namespace kavel::win32
