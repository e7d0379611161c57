#include "ui/win32/accessibility/GridAccessible.h"

#include "ui/win32/accessibility/GridChildId.h"
#include "ui/win32/accessibility/GridElement.h"

namespace kavel::win32 {

ComRef<IAccessible> NewGridAccessible(const std::shared_ptr<GridAccessLink>& link) {
  return NewGridTable(link);
}

void RaiseGridWinEvents(HWND grid, const GridChanges& changes, TPoint current, bool focused) {
  if (changes.rowsReplaced) ::NotifyWinEvent(EVENT_OBJECT_REORDER, grid, OBJID_CLIENT, CHILDID_SELF);
  for (const TPoint& cell : changes.toggled)
    ::NotifyWinEvent(EVENT_OBJECT_STATECHANGE, grid, OBJID_CLIENT, GridChildId::OfCell(cell.x, cell.y));
  for (const TPoint& cell : changes.rewritten) {
    ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, grid, OBJID_CLIENT, GridChildId::OfCell(cell.x, cell.y));
    ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, grid, OBJID_CLIENT, GridChildId::OfCell(cell.x, cell.y));
  }
  if (!changes.currentMoved) return;
  ::NotifyWinEvent(EVENT_OBJECT_SELECTION, grid, OBJID_CLIENT, GridChildId::OfCell(current.x, current.y));
  if (focused) RaiseFocusWinEvent(grid, current);
}

void RaiseFocusWinEvent(HWND grid, TPoint current) {
  ::NotifyWinEvent(EVENT_OBJECT_FOCUS, grid, OBJID_CLIENT, GridChildId::OfCell(current.x, current.y));
}

}  // namespace kavel::win32
