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

TPoint ModelPoint(const Grid& g, LPARAM position) {
  return {g.look.pixels.ToModel(GET_X_LPARAM(position)), g.look.pixels.ToModel(GET_Y_LPARAM(position))};
}

// The rightmost wins, so a column dragged down to nothing can be widened again.
int SizingColumnAt(const TStringGrid& m, TPoint p) {
  if (p.y < 0 || p.y >= m.HeaderHeight() || p.x < 0 || p.x >= m.View.ClientWidth) return -1;
  int found = -1;
  for (int col : ShownColumns(m)) {
    if (std::abs(p.x - m.CellRect(col, 0).right) <= kSizingReach) found = col;
  }
  return found;
}

void LeftButtonDown(Grid& g, LPARAM position) {
  TStringGrid& m = *g.model;
  if (::GetFocus() != g.hwnd) ::SetFocus(g.hwnd);
  const TPoint p = ModelPoint(g, position);
  const int sizing = SizingColumnAt(m, p);
  Gesture& gesture = g.gesture;
  if (sizing >= 0) {
    gesture.drag = Drag::Sizing;
    gesture.sizingCol = sizing;
    gesture.sizingStartX = p.x;
    gesture.sizingStartWidth = m.ColWidth(sizing);
    ::SetCapture(g.hwnd);
    return;
  }
  int col = -1, row = -1;
  m.MouseToCell(p.x, p.y, col, row);
  if (col < m.FixedCols || row < m.FixedRows) return;
  m.SetCurrentCell(col, row);
  gesture.anchor = {col, row};
  gesture.drag = Drag::Selecting;
  ::SetCapture(g.hwnd);
  Invalidate(g);
}

void MouseMove(Grid& g, WPARAM keys, LPARAM position) {
  TStringGrid& m = *g.model;
  const TPoint p = ModelPoint(g, position);
  const Gesture& gesture = g.gesture;
  if (gesture.drag == Drag::Sizing) {
    const int width = std::max(0, gesture.sizingStartWidth + p.x - gesture.sizingStartX);
    if (width != m.ColWidth(gesture.sizingCol)) {
      m.SetColWidth(gesture.sizingCol, width);
      RefreshGrid(g);
    }
  } else if (gesture.drag == Drag::Selecting) {
    int col = -1, row = -1;
    m.MouseToCell(p.x, p.y, col, row);
    if (col >= m.FixedCols && row >= m.FixedRows) {
      const TPoint anchor = gesture.anchor;
      const TGridRect range{std::min(anchor.x, col), std::min(anchor.y, row), std::max(anchor.x, col),
                            std::max(anchor.y, row)};
      if (range != m.Selection()) {
        m.SetSelection(range);
        Invalidate(g);
      }
    }
  }
  if (g.events.mouseMove) g.events.mouseMove(ShiftOf(keys), p.x, p.y);
}

void MouseUp(Grid& g, TMouseButton button, WPARAM keys, LPARAM position) {
  if (button == TMouseButton::mbLeft && g.gesture.drag != Drag::None) {
    g.gesture.drag = Drag::None;
    ::ReleaseCapture();
  }
  const TPoint p = ModelPoint(g, position);
  if (g.events.mouseUp) g.events.mouseUp(button, ShiftOf(keys), p.x, p.y);
}

// A notch (WHEEL_DELTA) scrolls three rows; a finer wheel's parts add up to notches.
void Wheel(Grid& g, int delta) {
  TStringGrid& m = *g.model;
  g.gesture.wheelRest += delta;
  const int notches = g.gesture.wheelRest / WHEEL_DELTA;
  g.gesture.wheelRest -= notches * WHEEL_DELTA;
  if (notches != 0) ScrollTo(g, m.LeftCol(), m.TopRow() - notches * kWheelRows);
}

bool KeyDown(Grid& g, WPARAM key) {
  TStringGrid& m = *g.model;
  if (m.RowCount <= m.FixedRows) return false;
  int col = m.Col(), row = m.Row();
  const int bodyRows = std::max(1, static_cast<int>(ShownRows(m).size()) - m.FixedRows - 1);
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
      col = m.FixedCols;
      break;
    case VK_END:
      col = m.ColCount - 1;
      break;
    default:
      return false;
  }
  col = std::clamp(col, m.FixedCols, m.ColCount - 1);
  row = std::clamp(row, m.FixedRows, m.RowCount - 1);
  if (col != m.Col() || row != m.Row()) m.SetCurrentCell(col, row);
  ScrollIntoView(g, col, row);
  Invalidate(g);
  return true;
}

// The key goes to the form with the current cell in view, where a click could reach it.
bool OtherKey(Grid& g, WPARAM key, LPARAM keyData) {
  if (!g.events.keyDown) return false;
  TStringGrid& m = *g.model;
  if (m.Row() >= m.FixedRows) ScrollIntoView(g, m.Col(), m.Row());
  return g.events.keyDown(static_cast<TKey>(key), KeyShiftOf(keyData));
}

}  // namespace kavel::win32::stringgrid
