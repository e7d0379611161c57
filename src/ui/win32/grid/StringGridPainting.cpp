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

void PaintCells(Grid& g, HDC dc, const RECT& client) {
  TStringGrid& m = *g.model;
  const GridPixels& s = g.look.pixels;
  FillColor(dc, client, ::GetSysColor(COLOR_WINDOW));
  const std::vector<int> cols = ShownColumns(m);
  const std::vector<int> rows = ShownRows(m);
  if (cols.empty() || rows.empty()) return;

  // The lines are what the cells leave uncovered of the area they and their lines span.
  const TRect lastCell = m.CellRect(cols.back(), rows.back());
  FillColor(
      dc, {0, 0, s.ToPixels(lastCell.right + m.GridLineWidth), s.ToPixels(lastCell.bottom + m.GridLineWidth)},
      g.look.highContrast ? ::GetSysColor(COLOR_WINDOWTEXT) : kGridLineColor);

  SelectedObject font(
      dc, g.look.font != nullptr ? static_cast<HGDIOBJ>(g.look.font) : ::GetStockObject(DEFAULT_GUI_FONT));
  ::SetBkMode(dc, TRANSPARENT);
  const bool focused = ::GetFocus() == g.hwnd;
  GdiCanvas canvas(dc, s);
  for (int row : rows) {
    for (int col : cols) {
      const TRect cell = m.CellRect(col, row);
      const RECT px = AsRect(s.CellToPixels(cell, m.GridLineWidth));
      TGridDrawState state = 0;
      if (row < m.FixedRows || col < m.FixedCols) {
        state |= gdFixed;
      } else {
        if (m.InSelection(col, row)) state |= gdSelected;
        if (focused && m.IsCurrent(col, row)) state |= gdFocused;
      }
      // The focused cell keeps the window colours and gets the focus rectangle instead.
      const bool highlighted = (state & gdSelected) != 0 && (state & gdFocused) == 0;
      const bool fixed = (state & gdFixed) != 0;
      if (fixed && g.look.highContrast) {
        FillColor(dc, px, ::GetSysColor(COLOR_BTNFACE));
      } else if (fixed) {
        PaintHeaderBackground(dc, px);
      } else {
        FillColor(dc, px, ::GetSysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW));
      }
      const int textColour = highlighted                    ? COLOR_HIGHLIGHTTEXT
                             : fixed && g.look.highContrast ? COLOR_BTNTEXT
                                                            : COLOR_WINDOWTEXT;
      ::SetTextColor(dc, ::GetSysColor(textColour));
      const std::wstring& text = m.Cell(col, row);
      ::ExtTextOutW(dc, px.left + s.ToPixels(kTextInset), px.top + s.ToPixels(kTextInset), ETO_CLIPPED, &px,
                    text.c_str(), static_cast<UINT>(text.size()), nullptr);
      if (g.events.drawCell) {
        CanvasScope scope(m, canvas);
        g.events.drawCell(col, row, cell, state);
      }
    }
  }
  if (focused) {
    const TRect current = m.CellRect(m.Col(), m.Row());
    if (Shown(current) && m.Row() >= m.FixedRows) {
      const RECT px = AsRect(s.CellToPixels(current, m.GridLineWidth));
      ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
      ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
      ::DrawFocusRect(dc, &px);
    }
  }
}

}  // namespace

void Paint(Grid& g, HDC target) {
  RECT client{};
  ::GetClientRect(g.hwnd, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  MemoryDcHandle memory(::CreateCompatibleDC(target));
  BitmapHandle bitmap(memory ? ::CreateCompatibleBitmap(target, client.right, client.bottom) : nullptr);
  if (!memory || !bitmap) {
    PaintCells(g, target, client);
    return;
  }
  SelectedObject into(memory.Get(), bitmap.Get());
  PaintCells(g, memory.Get(), client);
  ::BitBlt(target, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
}

}  // namespace kavel::win32::stringgrid
