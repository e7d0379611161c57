// The string grid's mouse and keyboard: selecting by dragging, sizing a column by its header border, the
// wheel, the arrow and page keys that move the current cell, and the keys and releases the form hears of.
#include <windowsx.h>

#include <algorithm>
#include <cstdlib>

#include "ui/win32/grid/StringGridState.h"
#include "ui/win32/toolkit/ShiftState.h"

namespace kavel::win32::stringgrid {

namespace {

// How close to a column's right border in the header the pointer must be to resize that column.
constexpr int kSizingReach = 2;
constexpr int kWheelRows = 3;

}  // namespace

TPoint ModelPoint(const Grid& grid, LPARAM position) {
  return {grid.look.pixels.ToModel(GET_X_LPARAM(position)), grid.look.pixels.ToModel(GET_Y_LPARAM(position))};
}

// The rightmost wins, so a column dragged down to nothing can be widened again.
int SizingColumnAt(const TStringGrid& model, TPoint p) {
  if (p.y < 0 || p.y >= model.HeaderHeight() || p.x < 0 || p.x >= model.View.ClientWidth) return -1;
  int found = -1;
  for (int col : ShownColumns(model)) {
    if (std::abs(p.x - model.CellRect(col, 0).right) <= kSizingReach) found = col;
  }
  return found;
}

void LeftButtonDown(Grid& grid, LPARAM position) {
  TStringGrid& model = *grid.model;
  if (::GetFocus() != grid.hwnd) ::SetFocus(grid.hwnd);
  const TPoint p = ModelPoint(grid, position);
  const int sizing = SizingColumnAt(model, p);
  Gesture& gesture = grid.gesture;
  if (sizing >= 0) {
    gesture.drag = Drag::Sizing;
    gesture.sizingCol = sizing;
    gesture.sizingStartX = p.x;
    gesture.sizingStartWidth = model.ColWidth(sizing);
    ::SetCapture(grid.hwnd);
    return;
  }
  int col = -1, row = -1;
  model.MouseToCell(p.x, p.y, col, row);
  if (col < model.FixedCols || row < model.FixedRows) return;
  model.SetCurrentCell(col, row);
  gesture.anchor = {col, row};
  gesture.drag = Drag::Selecting;
  ::SetCapture(grid.hwnd);
  Invalidate(grid);
}

void MouseMove(Grid& grid, WPARAM keys, LPARAM position) {
  TStringGrid& model = *grid.model;
  const TPoint p = ModelPoint(grid, position);
  const Gesture& gesture = grid.gesture;
  if (gesture.drag == Drag::Sizing) {
    const int width = std::max(0, gesture.sizingStartWidth + p.x - gesture.sizingStartX);
    if (width != model.ColWidth(gesture.sizingCol)) {
      model.SetColWidth(gesture.sizingCol, width);
      RefreshGrid(grid);
    }
  } else if (gesture.drag == Drag::Selecting) {
    int col = -1, row = -1;
    model.MouseToCell(p.x, p.y, col, row);
    if (col >= model.FixedCols && row >= model.FixedRows) {
      const TPoint anchor = gesture.anchor;
      const TGridRect range{std::min(anchor.x, col), std::min(anchor.y, row), std::max(anchor.x, col),
                            std::max(anchor.y, row)};
      if (range != model.Selection()) {
        model.SetSelection(range);
        Invalidate(grid);
      }
    }
  }
  if (grid.events.mouseMove) grid.events.mouseMove(ShiftOf(keys), p.x, p.y);
}

void MouseUp(Grid& grid, TMouseButton button, WPARAM keys, LPARAM position) {
  if (button == TMouseButton::mbLeft && grid.gesture.drag != Drag::None) {
    grid.gesture.drag = Drag::None;
    ::ReleaseCapture();
  }
  const TPoint p = ModelPoint(grid, position);
  if (grid.events.mouseUp) grid.events.mouseUp(button, ShiftOf(keys), p.x, p.y);
}

// A notch (WHEEL_DELTA) scrolls three rows; a finer wheel's parts add up to notches.
void Wheel(Grid& grid, int delta) {
  TStringGrid& model = *grid.model;
  grid.gesture.wheelRest += delta;
  const int notches = grid.gesture.wheelRest / WHEEL_DELTA;
  grid.gesture.wheelRest -= notches * WHEEL_DELTA;
  if (notches != 0) ScrollTo(grid, model.LeftCol(), model.TopRow() - notches * kWheelRows);
}

bool KeyDown(Grid& grid, WPARAM key) {
  TStringGrid& model = *grid.model;
  if (model.RowCount <= model.FixedRows) return false;
  int col = model.Col(), row = model.Row();
  const int bodyRows = std::max(1, static_cast<int>(ShownRows(model).size()) - model.FixedRows - 1);
  switch (key) {
    case VK_LEFT:
      --col;
      break;
    case VK_RIGHT:
      ++col;
      break;
    case VK_UP:
      --row;
      break;
    case VK_DOWN:
      ++row;
      break;
    case VK_PRIOR:
      row -= bodyRows;
      break;
    case VK_NEXT:
      row += bodyRows;
      break;
    case VK_HOME:
      col = model.FixedCols;
      break;
    case VK_END:
      col = model.ColCount - 1;
      break;
    default:
      return false;
  }
  col = std::clamp(col, model.FixedCols, model.ColCount - 1);
  row = std::clamp(row, model.FixedRows, model.RowCount - 1);
  if (col != model.Col() || row != model.Row()) model.SetCurrentCell(col, row);
  ScrollIntoView(grid, col, row);
  Invalidate(grid);
  return true;
}

// The key goes to the form with the current cell in view, where a click could reach it.
bool OtherKey(Grid& grid, WPARAM key, LPARAM keyData) {
  if (!grid.events.keyDown) return false;
  TStringGrid& model = *grid.model;
  if (model.Row() >= model.FixedRows) ScrollIntoView(grid, model.Col(), model.Row());
  return grid.events.keyDown(static_cast<VirtualKey>(key), KeyShiftOf(keyData));
}

}  // namespace kavel::win32::stringgrid
