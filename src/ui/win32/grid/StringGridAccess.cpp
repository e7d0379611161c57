// The string grid as the source of its accessible objects (GridAccessible.h): what they read of the living
// control, what they ask it to do, and the system's events once the handler that changed the model returned.
#include "ui/win32/grid/StringGridState.h"

#include <utility>

#include "ui/win32/accessibility/Accessible.h"

namespace kavel::win32::stringgrid {

GridLook LookNow(Grid& grid) {
  return LookOf(*grid.model, [&grid](int col, int row) { return grid.CheckBoxOf(col, row); });
}

void RaiseWinEvents(Grid& grid) {
  AccessState& access = grid.access;
  access.winEventsPosted = false;
  GridLook now = LookNow(grid);
  const GridChanges changes = Compare(access.told, now, access.resized);
  access.resized = false;
  access.told = std::move(now);
  RaiseGridWinEvents(grid.hwnd, changes, access.told.current, ::GetFocus() == grid.hwnd);
}

void PostWinEvents(Grid& grid, bool resized) {
  AccessState& access = grid.access;
  access.resized = access.resized || resized;
  if (access.winEventsPosted) return;
  access.winEventsPosted = ::PostMessageW(grid.hwnd, kRaiseGridWinEvents, 0, 0) != FALSE;
}

std::optional<bool> Grid::CheckBoxOf(int col, int row) {
  if (!events.drawCell) return std::nullopt;
  CheckBoxProbe probe;
  {
    CanvasScope scope(*model, probe);
    const TGridDrawState state = row < model->FixedRows ? gdFixed : 0u;
    events.drawCell(col, row, model->CellRect(col, row), state);
  }
  return probe.Drawn();
}

std::optional<RECT> Grid::CellOnScreen(int col, int row) const {
  const TRect cell = model->CellRect(col, row);
  if (!Shown(cell)) return std::nullopt;
  RECT client{};
  ::GetClientRect(hwnd, &client);
  const RECT px = AsRect(look.pixels.CellToPixels(cell, model->GridLineWidth));
  RECT shown{};
  if (!::IntersectRect(&shown, &px, &client)) return std::nullopt;
  ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&shown), 2);
  return shown;
}

std::optional<TPoint> Grid::CellAt(POINT screen) const {
  ::ScreenToClient(hwnd, &screen);
  int col = -1, row = -1;
  model->MouseToCell(look.pixels.ToModel(screen.x), look.pixels.ToModel(screen.y), col, row);
  if (col < 0 || row < 0) return std::nullopt;
  return TPoint{col, row};
}

void Grid::Click(int col, int row) {
  ActAfterAnswer(hwnd, MAKEWPARAM(col, row));
}

void Grid::Select(int col, int row, bool focus) {
  if (focus && ::GetFocus() != hwnd) ::SetFocus(hwnd);
  model->SetCurrentCell(col, row);
  ScrollIntoView(*this, col, row);
  Invalidate(*this);
}

void ClickCell(Grid& grid, TPoint at) {
  const int col = at.x;
  const int row = at.y;
  TStringGrid& model = *grid.model;
  if (!model.HasCell(col, row) || col < model.FixedCols || row < model.FixedRows) return;
  model.SetCurrentCell(col, row);
  ScrollIntoView(grid, col, row);
  Invalidate(grid);
  const TRect cell = model.CellRect(col, row);
  if (Shown(cell) && grid.events.mouseUp)
    grid.events.mouseUp(TMouseButton::mbLeft, 0, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
}

LRESULT AnswerObjectRequest(Grid& grid, WPARAM wParam, LPARAM lParam) {
  if (ObjectIdOf(lParam) != OBJID_CLIENT) return ::DefWindowProcW(grid.hwnd, WM_GETOBJECT, wParam, lParam);
  try {
    if (!grid.access.object) grid.access.object = NewGridAccessible(grid.access.link);
    return ResultForClient(wParam, grid.access.object.Get());
  } catch (...) {
    // No memory, or a Windows without the accessibility library: the tool gets no object of ours.
    return 0;
  }
}

}  // namespace kavel::win32::stringgrid
