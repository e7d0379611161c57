#pragma once
// The string grid as an assistive tool reads it: each cell's role, name, value and check state, the cell
// beside another one, and what the tool is to be told when the grid has changed. A cell is a check box when
// its paint event draws one, in the state drawn: the painting's own rule, whatever it is, and no copy of it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/model/StringGrid.h"

namespace kavel {

// A canvas that only notes the check box that a cell's paint event draws on it.
class CheckBoxProbe final : public TCanvas {
 public:
  void DrawCheckBox(const TRect& /*box*/, bool checked) override { drawn_ = checked; }
  std::optional<bool> Drawn() const { return drawn_; }

 private:
  std::optional<bool> drawn_;
};

// What a cell's paint event draws of a check box; nothing when it draws none.
using CheckBoxOf = std::function<std::optional<bool>(int col, int row)>;

enum class CellRole { ColumnHeader, Cell, CheckBox };

struct CellReading {
  CellRole role = CellRole::Cell;
  std::wstring name;   // the column's header and the text, "Сканер Имя: Datalogic QuickScan"
  std::wstring value;  // the text
  bool checked = false;
  bool operator==(const CellReading&) const = default;
};

CellReading ReadCell(const TStringGrid& grid, int col, int row, std::optional<bool> checkBox);

enum class GridStep { Up, Down, Left, Right };

// The cell one step away, as column and row; nothing past the grid's edge.
std::optional<TPoint> CellBeside(const TStringGrid& grid, int col, int row, GridStep step);

// What the grid shows, as far as an assistive tool follows it.
struct GridLook {
  int colCount = 0;
  int rowCount = 0;
  std::vector<std::wstring> texts;  // row after row
  std::vector<std::optional<bool>> checkBoxes;
  TPoint current;
};

GridLook LookOf(const TStringGrid& grid, const CheckBoxOf& checkBoxOf);

// What an assistive tool is told about a change, cells as column and row.
struct GridChanges {
  bool rowsReplaced = false;  // every row is to be read again: a load, a disconnect
  bool currentMoved = false;
  std::vector<TPoint> toggled;    // check boxes whose state changed
  std::vector<TPoint> rewritten;  // other cells whose text changed
  bool operator==(const GridChanges&) const = default;
};

// resized: the grid's size was set in between, as a load and a clear do, even when it came back to the same.
GridChanges Compare(const GridLook& before, const GridLook& now, bool resized);

}  // namespace kavel
