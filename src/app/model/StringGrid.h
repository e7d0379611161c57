#pragma once
// The string grid of the window model. Its geometry lives here, so that the cell under a point and the
// rectangle of a cell are plain functions of the model, and the real control paints by the same numbers.
#include <functional>
#include <string>
#include <vector>

#include "app/model/Controls.h"

namespace kavel {

// Where a grid draws while one of its cells is painted.
class TCanvas {
 public:
  virtual ~TCanvas() = default;
  // The system's standard check-box image inside the rectangle.
  virtual void DrawCheckBox(const TRect& box, bool checked) = 0;
};

using TDrawCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;

struct TGridRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // columns and rows, inclusive
  bool operator==(const TGridRect&) const = default;
};

// What the real control shows, as the grid's geometry and its cell painting need it. The binding keeps it
// true for the real control; until then the client area is the grid's place within its border.
struct GridView {
  // Size of the client area, at 96 DPI.
  int ClientWidth = 0;
  int ClientHeight = 0;
  // Set while a cell is painted, null otherwise.
  TCanvas* Canvas = nullptr;
};

class TStringGrid : public TControl {
 public:
  TStringGrid(ModelHub& hub, std::wstring name, TControl* parent, Bounds place, int colCount, int rowCount);

  // ColCount and RowCount: assigning resizes the grid; cells beyond the new size are dropped.
  class Dimension {
   public:
    Dimension(TStringGrid& grid, bool columns) : grid_(grid), columns_(columns) {}
    Dimension(const Dimension&) = delete;
    Dimension& operator=(int count);
    Dimension& operator=(const Dimension& other) { return *this = static_cast<int>(other); }
    operator int() const;  // implicit: reads like a value

   private:
    TStringGrid& grid_;
    bool columns_;
  };

  class CellRef {
   public:
    CellRef(TStringGrid& grid, int col, int row) : grid_(grid), col_(col), row_(row) {}
    CellRef& operator=(const std::wstring& text);
    CellRef& operator=(const CellRef& other) { return *this = other.get(); }
    operator const std::wstring&() const { return get(); }  // implicit: reads like a value
    const std::wstring& get() const { return grid_.Cell(col_, row_); }
    bool operator==(const std::wstring& text) const { return get() == text; }
    bool operator==(const wchar_t* text) const { return get() == text; }

   private:
    TStringGrid& grid_;
    int col_, row_;
  };

  // Cells[col][row], as the toolkit indexes them.
  class CellsAccess {
   public:
    explicit CellsAccess(TStringGrid& grid) : grid_(grid) {}
    class Column {
     public:
      Column(TStringGrid& grid, int col) : grid_(grid), col_(col) {}
      CellRef operator[](int row) const { return CellRef(grid_, col_, row); }

     private:
      TStringGrid& grid_;
      int col_;
    };
    Column operator[](int col) const { return Column(grid_, col); }

   private:
    TStringGrid& grid_;
  };

  class WidthRef {
   public:
    WidthRef(TStringGrid& grid, int col) : grid_(grid), col_(col) {}
    WidthRef& operator=(int width);
    operator int() const { return grid_.ColWidth(col_); }  // implicit: reads like a value

   private:
    TStringGrid& grid_;
    int col_;
  };

  class ColWidthsAccess {
   public:
    explicit ColWidthsAccess(TStringGrid& grid) : grid_(grid) {}
    WidthRef operator[](int col) const { return WidthRef(grid_, col); }

   private:
    TStringGrid& grid_;
  };

  Dimension ColCount{*this, true};
  Dimension RowCount{*this, false};
  CellsAccess Cells{*this};
  ColWidthsAccess ColWidths{*this};

  // The grid has that cell: its column and row are within ColCount and RowCount.
  bool HasCell(int col, int row) const { return col >= 0 && row >= 0 && col < colCount_ && row < rowCount_; }
  const std::wstring& Cell(int col, int row) const;
  void SetCell(int col, int row, const std::wstring& text);
  int ColWidth(int col) const;
  void SetColWidth(int col, int width);
  int RowHeight(int row) const;

  // The current cell; setting it also makes it the whole selection.
  int Col() const { return col_; }
  int Row() const { return row_; }
  void SetCurrentCell(int col, int row);
  TGridRect Selection() const { return selection_; }
  void SetSelection(const TGridRect& selection);
  bool InSelection(int col, int row) const {
    return col >= selection_.left && col <= selection_.right && row >= selection_.top &&
           row <= selection_.bottom;
  }
  // The cell is the current one: while the grid has the keyboard focus, the focused cell.
  bool IsCurrent(int col, int row) const { return col == col_ && row == row_; }

  // First scrollable column and row that are shown; the binding writes them when the user scrolls.
  int LeftCol() const { return leftCol_; }
  int TopRow() const { return topRow_; }
  void SetScrollPosition(int leftCol, int topRow);

  // The rectangle of a cell in the grid's client area; empty when the cell is not shown.
  TRect CellRect(int col, int row) const;
  // The cell under a point of the client area; -1 and -1 when the point lies outside every cell.
  void MouseToCell(int x, int y, int& col, int& row) const;
  // The height of the fixed rows with their lines.
  int HeaderHeight() const;
  // The largest LeftCol and TopRow: those that still show the last column or row whole.
  int MaxLeftCol() const;
  int MaxTopRow() const;
  // The scroll position that shows a cell whole, moved as little as needed from the current one; a fixed
  // row leaves TopRow as it is. Not yet clamped to the largest position.
  void ScrollPositionShowing(int col, int row, int& leftCol, int& topRow) const;

  void Repaint() { Notify(PropId::Repaint); }

  const int DefaultColWidth = 68;
  const int DefaultRowHeight = 18;
  const int GridLineWidth = 1;
  // The sunken edge around the client area, on each side.
  static constexpr int kBorderWidth = 2;
  const int FixedRows = 1;
  const int FixedCols = 0;

  // The real control's state, mirrored into the model: not the grid's own data.
  GridView View;

  TDrawCellEvent OnDrawCell;  // a cell is to be drawn; it draws on View.Canvas
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TKeyEvent OnKeyDown;  // a key the grid does not use to move the current cell

 private:
  void Resize(int colCount, int rowCount);
  int ColumnLeft(int col) const;
  int RowTop(int row) const;
  // The first column or row that still lets `last` be shown whole, walking back from it.
  int FirstColumnKeepingWhole(int last) const;
  int FirstRowKeepingWhole(int last) const;

  int colCount_ = 0;
  int rowCount_ = 0;
  std::vector<std::vector<std::wstring>> rows_;
  std::vector<int> colWidths_;
  int col_ = 0, row_ = 1;
  TGridRect selection_{0, 1, 0, 1};
  int leftCol_ = 0, topRow_ = 1;
};

}  // namespace kavel
