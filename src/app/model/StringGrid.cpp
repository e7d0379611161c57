#include "app/model/StringGrid.h"

#include <algorithm>

namespace kavel {

namespace {
// Cell returns a reference, so a place outside the grid needs an empty text that outlives the
// call.
const std::wstring kNoText;

// The first of the columns or rows down to `lowest` that fit within `room` together with `last`, walking
// back from it, each after the line of the one before.
template <class SizeOf>
int FirstThatKeepsWhole(int last, int lowest, int room, int line, SizeOf size) {
  int first = last;
  int used = size(last);
  while (first - 1 >= lowest && used + line + size(first - 1) <= room) {
    --first;
    used += line + size(first);
  }
  return first;
}
}  // namespace

TStringGrid::TStringGrid(ModelHub& hub, std::wstring name, TControl* parent, Bounds place, int colCount,
                         int rowCount)
    : TControl(hub, ControlKind::StringGrid, std::move(name), parent, place) {
  View.ClientWidth = place.width - 2 * kBorderWidth;
  View.ClientHeight = place.height - 2 * kBorderWidth;
  Resize(colCount, rowCount);
}

TStringGrid::Dimension& TStringGrid::Dimension::operator=(int count) {
  if (columns_) {
    grid_.Resize(count, grid_.rowCount_);
  } else {
    grid_.Resize(grid_.colCount_, count);
  }
  // Resize itself stays silent, so the notification is sent here, even when the count is
  // unchanged.
  grid_.Notify(PropId::GridSize);
  return *this;
}

TStringGrid::Dimension::operator int() const {
  return columns_ ? grid_.colCount_ : grid_.rowCount_;
}

TStringGrid::CellRef& TStringGrid::CellRef::operator=(const std::wstring& text) {
  grid_.SetCell(col_, row_, text);
  return *this;
}

TStringGrid::WidthRef& TStringGrid::WidthRef::operator=(int width) {
  grid_.SetColWidth(col_, width);
  return *this;
}

void TStringGrid::Resize(int colCount, int rowCount) {
  const int oldColCount = colCount_;
  // At least one column and one row remain, which keeps the "count - 1" limits below from going
  // negative.
  colCount_ = std::max(colCount, 1);
  rowCount_ = std::max(rowCount, 1);
  // The profile load adds rows one at a time: only a change of columns needs every row touched.
  if (colCount_ != oldColCount) {
    for (auto& row : rows_) row.resize(colCount_);
  }
  rows_.resize(rowCount_, std::vector<std::wstring>(colCount_));
  colWidths_.resize(colCount_, DefaultColWidth);
  col_ = std::min(col_, colCount_ - 1);
  row_ = std::min(row_, rowCount_ - 1);
  // Any wider selection collapses to the current cell, since its old corners may be gone.
  selection_ = {col_, row_, col_, row_};
  leftCol_ = std::min(leftCol_, colCount_ - 1);
  // The inner max keeps the upper limit from falling below the lower one, which std::clamp
  // requires. With only the header row left, topRow_ equals rowCount_ and no data row is shown.
  topRow_ = std::clamp(topRow_, FixedRows, std::max(FixedRows, rowCount_ - 1));
}

const std::wstring& TStringGrid::Cell(int col, int row) const {
  if (!HasCell(col, row)) return kNoText;
  return rows_[row][col];
}

void TStringGrid::SetCell(int col, int row, const std::wstring& text) {
  if (!HasCell(col, row)) return;
  rows_[row][col] = text;
  Notify(PropId::Cells);
}

int TStringGrid::ColWidth(int col) const {
  return col >= 0 && col < colCount_ ? colWidths_[col] : 0;
}

void TStringGrid::SetColWidth(int col, int width) {
  if (col < 0 || col >= colCount_) return;
  colWidths_[col] = std::max(width, 0);
  Notify(PropId::ColWidths);
}

int TStringGrid::RowHeight(int) const {
  return DefaultRowHeight;
}

void TStringGrid::SetCurrentCell(int col, int row) {
  col_ = std::clamp(col, 0, colCount_ - 1);
  row_ = std::clamp(row, 0, rowCount_ - 1);
  selection_ = {col_, row_, col_, row_};
  Notify(PropId::CurrentCell);
}

// Stores the range unchecked and leaves the current cell where it is, whereas SetCurrentCell
// clamps and resets the range.
void TStringGrid::SetSelection(const TGridRect& selection) {
  selection_ = selection;
  Notify(PropId::CurrentCell);
}

void TStringGrid::SetScrollPosition(int leftCol, int topRow) {
  leftCol_ = std::clamp(leftCol, FixedCols, colCount_ - 1);
  // The last row may become the top one; this limit is looser than MaxTopRow, which keeps the view
  // filled.
  topRow_ = std::clamp(topRow, FixedRows, std::max(FixedRows, rowCount_ - 1));
  Notify(PropId::Scroll);
}

// A cell owns the grid line to its right and the one below it, so every pixel of the shown
// cells belongs to exactly one cell.
int TStringGrid::ColumnLeft(int col) const {
  int x = 0;
  for (int c = leftCol_; c < col; ++c) x += ColWidth(c) + GridLineWidth;
  return x;
}

int TStringGrid::RowTop(int row) const {
  if (row < FixedRows) return row * (DefaultRowHeight + GridLineWidth);
  int y = FixedRows * (DefaultRowHeight + GridLineWidth);
  for (int r = topRow_; r < row; ++r) y += RowHeight(r) + GridLineWidth;
  return y;
}

TRect TStringGrid::CellRect(int col, int row) const {
  if (col < leftCol_ || col >= colCount_ || row < 0 || row >= rowCount_) return {};
  if (row >= FixedRows && row < topRow_) return {};
  const int left = ColumnLeft(col);
  const int top = RowTop(row);
  if (left >= View.ClientWidth || top >= View.ClientHeight) return {};
  // The rectangle leaves out the cell's grid lines and is not clipped, so a partly visible cell
  // reaches past the client area.
  return {left, top, left + ColWidth(col), top + RowHeight(row)};
}

int TStringGrid::HeaderHeight() const {
  int height = 0;
  for (int r = 0; r < FixedRows; ++r) height += RowHeight(r) + GridLineWidth;
  return height;
}

int TStringGrid::FirstColumnKeepingWhole(int last) const {
  return FirstThatKeepsWhole(last, FixedCols, View.ClientWidth, GridLineWidth,
                             [this](int c) { return ColWidth(c); });
}

int TStringGrid::FirstRowKeepingWhole(int last) const {
  return FirstThatKeepsWhole(last, FixedRows, View.ClientHeight - HeaderHeight(), GridLineWidth,
                             [this](int r) { return RowHeight(r); });
}

int TStringGrid::MaxLeftCol() const {
  return FirstColumnKeepingWhole(colCount_ - 1);
}

int TStringGrid::MaxTopRow() const {
  const int last = rowCount_ - 1;
  if (last < FixedRows) return FixedRows;
  return FirstRowKeepingWhole(last);
}

void TStringGrid::ScrollPositionShowing(int col, int row, int& leftCol, int& topRow) const {
  leftCol = col < leftCol_ ? col : std::max(leftCol_, FirstColumnKeepingWhole(col));
  topRow = topRow_;
  // A fixed row is in view at any scroll position, so it leaves topRow as it was.
  if (row >= FixedRows) topRow = row < topRow_ ? row : std::max(topRow_, FirstRowKeepingWhole(row));
}

void TStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
  // Both stay -1 unless a column and a row are both found, so a caller never gets half a cell.
  col = -1;
  row = -1;
  if (x < 0 || y < 0 || x >= View.ClientWidth || y >= View.ClientHeight) return;
  int found = -1;
  for (int c = leftCol_, left = 0; c < colCount_ && left < View.ClientWidth; ++c) {
    const int next = left + ColWidth(c) + GridLineWidth;
    if (x >= left && x < next) {
      found = c;
      break;
    }
    left = next;
  }
  if (found < 0) return;
  int foundRow = -1;
  for (int r = 0; r < rowCount_; ++r) {
    // Skips rows hidden between the header and topRow_, whose tops would coincide with that of the
    // first shown row.
    if (r >= FixedRows && r < topRow_) continue;
    const int top = RowTop(r);
    if (top >= View.ClientHeight) break;
    if (y >= top && y < top + RowHeight(r) + GridLineWidth) {
      foundRow = r;
      break;
    }
  }
  if (foundRow < 0) return;
  col = found;
  row = foundRow;
}

}  // namespace kavel
