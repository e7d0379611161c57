// The string grid's scroll bars and scroll position, kept true to the model and to the client area.
#include <algorithm>

#include "ui/win32/grid/StringGridState.h"

namespace kavel::win32::stringgrid {

namespace {

void SyncClientSize(Grid& grid) {
  RECT client{};
  ::GetClientRect(grid.hwnd, &client);
  const GridPixels& pixels = grid.look.pixels;
  grid.model->View.ClientWidth = client.right > 0 ? pixels.ExtentToModel(client.right) : 0;
  grid.model->View.ClientHeight = client.bottom > 0 ? pixels.ExtentToModel(client.bottom) : 0;
}

void SetBar(HWND hwnd, int bar, int min, int max, int page, int pos) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = min;
  info.nMax = max;
  info.nPage = static_cast<UINT>(std::max(page, 0));
  info.nPos = pos;
  ::SetScrollInfo(hwnd, bar, &info, TRUE);
}

// Showing or hiding a bar changes the client area, which changes what fits: settle in a few rounds.
void UpdateScrollBars(Grid& grid) {
  if (grid.updatingScrollBars) return;
  grid.updatingScrollBars = true;
  TStringGrid& model = *grid.model;
  for (int round = 0; round < 3; ++round) {
    SyncClientSize(grid);
    const int width = model.View.ClientWidth, height = model.View.ClientHeight;
    const int maxLeft = model.MaxLeftCol(), maxTop = model.MaxTopRow();
    if (model.LeftCol() > maxLeft || model.TopRow() > maxTop) {
      model.SetScrollPosition(std::min(model.LeftCol(), maxLeft), std::min(model.TopRow(), maxTop));
    }
    SetBar(grid.hwnd, SB_HORZ, model.FixedCols, model.ColCount - 1, model.ColCount - maxLeft,
           model.LeftCol());
    if (model.RowCount > model.FixedRows) {
      SetBar(grid.hwnd, SB_VERT, model.FixedRows, model.RowCount - 1, model.RowCount - maxTop,
             model.TopRow());
    } else {
      SetBar(grid.hwnd, SB_VERT, 0, 0, 1, 0);
    }
    SyncClientSize(grid);
    if (model.View.ClientWidth == width && model.View.ClientHeight == height) break;
  }
  grid.updatingScrollBars = false;
}

}  // namespace

std::vector<int> ShownColumns(const TStringGrid& model) {
  std::vector<int> cols;
  for (int c = model.LeftCol(); c < model.ColCount && Shown(model.CellRect(c, 0)); ++c) cols.push_back(c);
  return cols;
}

std::vector<int> ShownRows(const TStringGrid& model) {
  std::vector<int> rows;
  const int first = model.LeftCol();
  for (int r = 0; r < model.FixedRows && Shown(model.CellRect(first, r)); ++r) rows.push_back(r);
  for (int r = model.TopRow(); r < model.RowCount && Shown(model.CellRect(first, r)); ++r) rows.push_back(r);
  return rows;
}

void Invalidate(Grid& grid) {
  ::InvalidateRect(grid.hwnd, nullptr, FALSE);
}

void RefreshGrid(Grid& grid) {
  UpdateScrollBars(grid);
  Invalidate(grid);
}

void ScrollTo(Grid& grid, int leftCol, int topRow) {
  TStringGrid& model = *grid.model;
  leftCol = std::clamp(leftCol, model.FixedCols, std::max(model.FixedCols, model.MaxLeftCol()));
  topRow = std::clamp(topRow, model.FixedRows, std::max(model.FixedRows, model.MaxTopRow()));
  if (leftCol == model.LeftCol() && topRow == model.TopRow()) return;
  model.SetScrollPosition(leftCol, topRow);
  RefreshGrid(grid);
}

int ScrollTarget(HWND hwnd, int bar, WORD request, int current) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ::GetScrollInfo(hwnd, bar, &info);
  const int page = std::max(1, static_cast<int>(info.nPage));
  switch (request) {
    case SB_LINEUP:
      return current - 1;
    case SB_LINEDOWN:
      return current + 1;
    case SB_PAGEUP:
      return current - page;
    case SB_PAGEDOWN:
      return current + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      return info.nTrackPos;
    case SB_TOP:
      return info.nMin;
    case SB_BOTTOM:
      return info.nMax;
    default:
      return current;
  }
}

void ScrollIntoView(Grid& grid, int col, int row) {
  int left = 0, top = 0;
  grid.model->ScrollPositionShowing(col, row, left, top);
  ScrollTo(grid, left, top);
}

}  // namespace kavel::win32::stringgrid
