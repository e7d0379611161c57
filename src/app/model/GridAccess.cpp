#include "app/model/GridAccess.h"

namespace kavel {

CellReading ReadCell(const TStringGrid& grid, int col, int row, std::optional<bool> checkBox) {
  const std::wstring& text = grid.Cell(col, row);
  CellReading reading;
  reading.value = text;
  if (row < grid.FixedRows) {
    reading.role = CellRole::ColumnHeader;
    reading.name = text;
    return reading;
  }
  const std::wstring& header = grid.FixedRows > 0 ? grid.Cell(col, 0) : std::wstring();
  reading.name = header.empty() ? text : text.empty() ? header : header + L": " + text;
  if (checkBox) {
    reading.role = CellRole::CheckBox;
    reading.checked = *checkBox;
  }
  return reading;
}

std::optional<TPoint> CellBeside(const TStringGrid& grid, int col, int row, GridStep step) {
  switch (step) {
    case GridStep::Up:
      --row;
      break;
    case GridStep::Down:
      ++row;
      break;
    case GridStep::Left:
      --col;
      break;
    case GridStep::Right:
      ++col;
      break;
  }
  if (!grid.HasCell(col, row)) return std::nullopt;
  return TPoint{col, row};
}

GridLook LookOf(const TStringGrid& grid, const CheckBoxOf& checkBoxOf) {
  GridLook look;
  look.colCount = grid.ColCount;
  look.rowCount = grid.RowCount;
  look.current = {grid.Col(), grid.Row()};
  const size_t cells = static_cast<size_t>(look.colCount) * look.rowCount;
  look.texts.reserve(cells);
  look.checkBoxes.reserve(cells);
  for (int row = 0; row < look.rowCount; ++row) {
    for (int col = 0; col < look.colCount; ++col) {
      look.texts.push_back(grid.Cell(col, row));
      look.checkBoxes.push_back(checkBoxOf ? checkBoxOf(col, row) : std::nullopt);
    }
  }
  return look;
}

GridChanges Compare(const GridLook& before, const GridLook& now, bool resized) {
  GridChanges changes;
  changes.currentMoved = before.current != now.current;
  if (resized || before.colCount != now.colCount || before.rowCount != now.rowCount) {
    changes.rowsReplaced = true;
    return changes;
  }
  for (int row = 0; row < now.rowCount; ++row) {
    for (int col = 0; col < now.colCount; ++col) {
      const size_t at = static_cast<size_t>(row) * now.colCount + col;
      const std::optional<bool>& was = before.checkBoxes[at];
      const std::optional<bool>& is = now.checkBoxes[at];
      if (was && is && *was != *is) {
        changes.toggled.push_back({col, row});
      } else if (before.texts[at] != now.texts[at] || was.has_value() != is.has_value()) {
        changes.rewritten.push_back({col, row});
      }
    }
  }
  return changes;
}

}  // namespace kavel
