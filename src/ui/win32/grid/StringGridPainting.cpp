// The string grid's painting: the lines, the header's gradient, the cells' backgrounds and texts, the form's
// paint event for each cell, and the focus rectangle.
#include "ui/win32/gdi/SelectedObject.h"
#include "ui/win32/gdi/UiHandles.h"
#include "ui/win32/grid/StringGridState.h"

namespace kavel::win32::stringgrid {

namespace {

constexpr COLORREF kGridLineColor = RGB(192, 192, 192);
constexpr COLORREF kHeaderTop = RGB(255, 255, 255);
constexpr COLORREF kHeaderBottom = RGB(166, 202, 240);
// Text sits this far from the cell's left and top edge, in model units.
constexpr int kTextInset = 2;

class GdiCanvas final : public TCanvas {
 public:
  GdiCanvas(HDC dc, GridPixels pixels) : dc_(dc), pixels_(pixels) {}
  void DrawCheckBox(const TRect& box, bool checked) override {
    RECT r = AsRect(pixels_.ToPixels(box));
    ::DrawFrameControl(dc_, &r, DFC_BUTTON, DFCS_BUTTONCHECK | (checked ? DFCS_CHECKED : 0));
  }

 private:
  HDC dc_;
  GridPixels pixels_;
};

void PaintHeaderBackground(HDC dc, const RECT& r) {
  TRIVERTEX corners[2] = {
      {r.left, r.top, static_cast<COLOR16>(GetRValue(kHeaderTop) << 8),
       static_cast<COLOR16>(GetGValue(kHeaderTop) << 8), static_cast<COLOR16>(GetBValue(kHeaderTop) << 8), 0},
      {r.right, r.bottom, static_cast<COLOR16>(GetRValue(kHeaderBottom) << 8),
       static_cast<COLOR16>(GetGValue(kHeaderBottom) << 8),
       static_cast<COLOR16>(GetBValue(kHeaderBottom) << 8), 0},
  };
  GRADIENT_RECT span{0, 1};
  // gdi32's own entry of GradientFill: no msimg32 to load for the header.
  ::GdiGradientFill(dc, corners, 2, &span, 1, GRADIENT_FILL_RECT_V);
}

void FillColor(HDC dc, const RECT& r, COLORREF color) {
  ::SetDCBrushColor(dc, color);
  ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

void PaintCells(Grid& grid, HDC dc, const RECT& client) {
  TStringGrid& model = *grid.model;
  const GridPixels& pixels = grid.look.pixels;
  FillColor(dc, client, ::GetSysColor(COLOR_WINDOW));
  const std::vector<int> cols = ShownColumns(model);
  const std::vector<int> rows = ShownRows(model);
  if (cols.empty() || rows.empty()) return;

  // The lines are what the cells leave uncovered of the area they and their lines span.
  const TRect lastCell = model.CellRect(cols.back(), rows.back());
  FillColor(dc,
            {0, 0, pixels.ToPixels(lastCell.right + model.GridLineWidth),
             pixels.ToPixels(lastCell.bottom + model.GridLineWidth)},
            grid.look.highContrast ? ::GetSysColor(COLOR_WINDOWTEXT) : kGridLineColor);

  SelectedObject font(dc, grid.look.font != nullptr ? static_cast<HGDIOBJ>(grid.look.font)
                                                    : ::GetStockObject(DEFAULT_GUI_FONT));
  ::SetBkMode(dc, TRANSPARENT);
  const bool focused = ::GetFocus() == grid.hwnd;
  GdiCanvas canvas(dc, pixels);
  for (int row : rows) {
    for (int col : cols) {
      const TRect cell = model.CellRect(col, row);
      const RECT px = AsRect(pixels.CellToPixels(cell, model.GridLineWidth));
      TGridDrawState state = 0;
      if (row < model.FixedRows || col < model.FixedCols) {
        state |= gdFixed;
      } else {
        if (model.InSelection(col, row)) state |= gdSelected;
        if (focused && model.IsCurrent(col, row)) state |= gdFocused;
      }
      // The focused cell keeps the window colours and gets the focus rectangle instead.
      const bool highlighted = (state & gdSelected) != 0 && (state & gdFocused) == 0;
      const bool fixed = (state & gdFixed) != 0;
      if (fixed && grid.look.highContrast) {
        FillColor(dc, px, ::GetSysColor(COLOR_BTNFACE));
      } else if (fixed) {
        PaintHeaderBackground(dc, px);
      } else {
        FillColor(dc, px, ::GetSysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW));
      }
      const int textColor = highlighted                       ? COLOR_HIGHLIGHTTEXT
                            : fixed && grid.look.highContrast ? COLOR_BTNTEXT
                                                              : COLOR_WINDOWTEXT;
      ::SetTextColor(dc, ::GetSysColor(textColor));
      const std::wstring& text = model.Cell(col, row);
      ::ExtTextOutW(dc, px.left + pixels.ToPixels(kTextInset), px.top + pixels.ToPixels(kTextInset),
                    ETO_CLIPPED, &px, text.c_str(), static_cast<UINT>(text.size()), nullptr);
      if (grid.events.drawCell) {
        CanvasScope scope(model, canvas);
        grid.events.drawCell(col, row, cell, state);
      }
    }
  }
  if (focused) {
    const TRect current = model.CellRect(model.Col(), model.Row());
    if (Shown(current) && model.Row() >= model.FixedRows) {
      const RECT px = AsRect(pixels.CellToPixels(current, model.GridLineWidth));
      ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
      ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
      ::DrawFocusRect(dc, &px);
    }
  }
}

}  // namespace

void Paint(Grid& grid, HDC target) {
  RECT client{};
  ::GetClientRect(grid.hwnd, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  MemoryDcHandle memory(::CreateCompatibleDC(target));
  BitmapHandle bitmap(memory ? ::CreateCompatibleBitmap(target, client.right, client.bottom) : nullptr);
  if (!memory || !bitmap) {
    PaintCells(grid, target, client);
    return;
  }
  SelectedObject into(memory.Get(), bitmap.Get());
  PaintCells(grid, memory.Get(), client);
  ::BitBlt(target, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
}

}  // namespace kavel::win32::stringgrid
