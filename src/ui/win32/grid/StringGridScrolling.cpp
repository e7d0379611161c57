// The string grid's scroll bars and scroll position, kept true to the model and to the client area.
#include <algorithm>

#include "ui/win32/grid/StringGridState.h"

namespace kavel::win32::stringgrid {

namespace {

void SyncClientSize(Grid& g) {
  RECT client{};
  ::GetClientRect(g.hwnd, &client);
  const GridPixels& s = g.look.pixels;
  g.model->View.ClientWidth = client.right > 0 ? s.ExtentToModel(client.right) : 0;
  g.model->View.ClientHeight = client.bottom > 0 ? s.ExtentToModel(client.bottom) : 0;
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
void UpdateScrollBars(Grid& g) {
  if (g.updatingScrollBars) return;
  g.updatingScrollBars = true;
  TStringGrid& m = *g.model;
  for (int round = 0; round < 3; ++round) {
    SyncClientSize(g);
    const int width = m.View.ClientWidth, height = m.View.ClientHeight;
    const int maxLeft = m.MaxLeftCol(), maxTop = m.MaxTopRow();
    if (m.LeftCol() > maxLeft || m.TopRow() > maxTop) {
      m.SetScrollPosition(std::min(m.LeftCol(), maxLeft), std::min(m.TopRow(), maxTop));
    }
    SetBar(g.hwnd, SB_HORZ, m.FixedCols, m.ColCount - 1, m.ColCount - maxLeft, m.LeftCol());
    if (m.RowCount > m.FixedRows) {
      SetBar(g.hwnd, SB_VERT, m.FixedRows, m.RowCount - 1, m.RowCount - maxTop, m.TopRow());
    } else {
      SetBar(g.hwnd, SB_VERT, 0, 0, 1, 0);
    }
    SyncClientSize(g);
    if (m.View.ClientWidth == width && m.View.ClientHeight == height) break;
  }
  g.updatingScrollBars = false;
}

}  // namespace

std::vector<int> ShownColumns(const TStringGrid& m) {
  std::vector<int> cols;
  for (int c = m.LeftCol(); c < m.ColCount && Shown(m.CellRect(c, 0)); ++c) cols.push_back(c);
  return cols;
}

std::vector<int> ShownRows(const TStringGrid& m) {
  std::vector<int> rows;
  const int first = m.LeftCol();
  for (int r = 0; r < m.FixedRows && Shown(m.CellRect(first, r)); ++r) rows.push_back(r);
  for (int r = m.TopRow(); r < m.RowCount && Shown(m.CellRect(first, r)); ++r) rows.push_back(r);
  return rows;
}

void Invalidate(Grid& g) {
  ::InvalidateRect(g.hwnd, nullptr, FALSE);
}

void RefreshGrid(Grid& g) {
  UpdateScrollBars(g);
  Invalidate(g);
}

void ScrollTo(Grid& g, int leftCol, int topRow) {
  TStringGrid& m = *g.model;
  leftCol = std::clamp(leftCol, m.FixedCols, std::max(m.FixedCols, m.MaxLeftCol()));
  topRow = std::clamp(topRow, m.FixedRows, std::max(m.FixedRows, m.MaxTopRow()));
  if (leftCol == m.LeftCol() && topRow == m.TopRow()) return;
  m.SetScrollPosition(leftCol, topRow);
  RefreshGrid(g);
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

void ScrollIntoView(Grid& g, int col, int row) {
  int left = 0, top = 0;
  g.model->ScrollPositionShowing(col, row, left, top);
  ScrollTo(g, left, top);
}

}  // namespace kavel::win32::stringgrid
