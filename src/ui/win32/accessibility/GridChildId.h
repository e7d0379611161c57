#pragma once
// The child ids of the string grid's accessible objects, in one place. CHILDID_SELF names an object itself;
// the table's rows and a row's cells are their index plus one; a cell of the table, as events name it, is a
// negative number that holds its column and row (rows from 32767 on share the last).
#include <windows.h>

#include <algorithm>
#include <optional>

#include "app/model/Types.h"

namespace kavel::win32::GridChildId {

inline constexpr int kRows = 0x7FFF;  // rows that a cell's child id tells apart
inline constexpr int kColumns = 0x10000;

// A child by its index: a row of the table, a cell of a row.
inline LONG OfIndex(int index) {
  return static_cast<LONG>(index) + 1;
}
inline std::optional<int> IndexOf(LONG id) {
  if (id <= 0) return std::nullopt;
  return static_cast<int>(id - 1);
}

// A cell of the table.
inline LONG OfCell(int col, int row) {
  return -(1 + std::clamp(row, 0, kRows - 1) * static_cast<LONG>(kColumns) +
           std::clamp(col, 0, kColumns - 1));
}
inline std::optional<TPoint> CellOf(LONG id) {
  if (id >= 0) return std::nullopt;
  const LONG index = -(id + 1);
  return TPoint{static_cast<int>(index % kColumns), static_cast<int>(index / kColumns)};
}

}  // namespace kavel::win32::GridChildId
