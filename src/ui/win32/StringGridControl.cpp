#include "StringGridControl.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Accessible.h"
#include "GridAccessible.h"
#include "SelectedObject.h"
#include "ShiftState.h"
#include "StringGridMessages.h"
#include "UiHandles.h"

namespace kavel::win32 {
namespace {

constexpr COLORREF kGridLineColor = RGB(192, 192, 192);
constexpr COLORREF kHeaderTop = RGB(255, 255, 255);
constexpr COLORREF kHeaderBottom = RGB(166, 202, 240);
// Text sits this far from the cell's left and top edge, in model units.
constexpr int kTextInset = 2;
// How close to a column's right border in the header the pointer must be to resize that column.
constexpr int kSizingReach = 2;
constexpr int kWheelRows = 3;

// What the control posts to itself: the news for assistive tools once the handler that changed the model has
// returned; a cell's default action, once the assistive tool that asked for it has its answer.
constexpr UINT kTellNews = WM_APP + 0x1F0;
constexpr UINT kClickCell = WM_APP + 0x1F1;

// Model units (96 DPI) to pixels and back. Pixels are the model's value times dpi / 96 rounded up, and a
// pixel maps back to the largest model value whose pixel is not beyond it, so every pixel belongs to exactly
// the cell that owns its model point and every model point painted lands on its own cell. This is the grid's
// own rule, not the layout's Scale and Unscale of Dpi.h, which round to the nearest: at 120 dots per inch,
// and for negative values, the two give other pixels.
struct GridPixels {
  UINT dpi = USER_DEFAULT_SCREEN_DPI;

  int ToPixels(int value) const {
    const long long scaled = static_cast<long long>(value) * dpi;
    return static_cast<int>(scaled >= 0 ? (scaled + 95) / 96 : -(-scaled / 96));
  }
  int ToModel(int pixels) const {
    const long long scaled = static_cast<long long>(pixels) * 96;
    const long long d = dpi;
    return static_cast<int>(scaled >= 0 ? scaled / d : -((-scaled + d - 1) / d));
  }
  // Model size of an area that is this many pixels wide: every pixel inside maps below it.
  int ExtentToModel(int pixels) const { return ToModel(pixels - 1) + 1; }
  RECT ToPixels(const TRect& r) const {
    return {ToPixels(r.left), ToPixels(r.top), ToPixels(r.right), ToPixels(r.bottom)};
  }
  // Grid lines stay as thin as the density allows, the same on every line; the cell takes the rest of the
  // pixels of itself and its line.
  int LinePixels(int modelWidth) const {
    return modelWidth <= 0 ? 0 : std::max(1, static_cast<int>(static_cast<long long>(modelWidth) * dpi / 96));
  }
  RECT CellToPixels(const TRect& cell, int lineWidth) const {
    const int line = LinePixels(lineWidth);
    return {ToPixels(cell.left), ToPixels(cell.top), ToPixels(cell.right + lineWidth) - line,
            ToPixels(cell.bottom + lineWidth) - line};
  }
};

class GdiCanvas final : public TCanvas {
 public:
  GdiCanvas(HDC dc, GridPixels pixels) : dc_(dc), pixels_(pixels) {}
  void DrawCheckBox(const TRect& box, bool checked) override {
    RECT r = pixels_.ToPixels(box);
    ::DrawFrameControl(dc_, &r, DFC_BUTTON, DFCS_BUTTONCHECK | (checked ? DFCS_CHECKED : 0));
  }

 private:
  HDC dc_;
  GridPixels pixels_;
};

// The model's View.Canvas points at a canvas for the duration of one cell's paint event only.
class CanvasScope {
 public:
  CanvasScope(TStringGrid& model, TCanvas& canvas) : model_(model) { model_.View.Canvas = &canvas; }
  CanvasScope(const CanvasScope&) = delete;
  CanvasScope& operator=(const CanvasScope&) = delete;
  ~CanvasScope() { model_.View.Canvas = nullptr; }

 private:
  TStringGrid& model_;
};

enum class Drag { None, Selecting, Sizing };

struct Grid final : GridAccessSource {
  HWND Window() const override { return hwnd; }
  const TStringGrid& Model() const override { return *model; }
  std::wstring Name() const override { return name; }
  std::optional<bool> CheckBoxOf(int col, int row) override;
  std::optional<RECT> CellOnScreen(int col, int row) const override;
  std::optional<TPoint> CellAt(POINT screen) const override;
  void Click(int col, int row) override;
  void Select(int col, int row, bool focus) override;

  HWND hwnd = nullptr;
  TStringGrid* model = nullptr;
  StringGridEvents events;
  HFONT font = nullptr;
  GridPixels pixels;
  Drag drag = Drag::None;
  int anchorCol = 0, anchorRow = 0;
  int sizingCol = -1, sizingStartX = 0, sizingStartWidth = 0;
  bool updatingScrollBars = false;
  bool highContrast = false;
  int wheelRest = 0;
  // The cell whose text WM_GETTEXT answers with; -1 for the window's own text.
  int textCol = -1, textRow = -1;
  std::wstring name;  // the window's own text

  // For assistive tools: the link that their objects hold, the grid's own object once one was asked for, and
  // what they were last told the grid shows.
  std::shared_ptr<GridAccessLink> link = std::make_shared<GridAccessLink>();
  ComRef<IAccessible> accessible;
  TGridLook told;
  bool resized = false;
  bool newsPosted = false;
};

struct CreateParams {
  TStringGrid* model;
  StringGridEvents* events;
  HFONT font;
  UINT dpi;
};

Grid* GridOf(HWND hwnd) {
  return reinterpret_cast<Grid*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

bool Shown(const TRect& cell) {
  return cell != TRect{};
}

// Columns from LeftCol and rows (the header, then from TopRow) that the model shows, in painting order.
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

void SyncClientSize(Grid& g) {
  RECT client{};
  ::GetClientRect(g.hwnd, &client);
  g.model->View.ClientWidth = client.right > 0 ? g.pixels.ExtentToModel(client.right) : 0;
  g.model->View.ClientHeight = client.bottom > 0 ? g.pixels.ExtentToModel(client.bottom) : 0;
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

// Scrolls as little as needed to show the cell whole.
void ScrollIntoView(Grid& g, int col, int row) {
  int left = 0, top = 0;
  g.model->ScrollPositionShowing(col, row, left, top);
  ScrollTo(g, left, top);
}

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

bool InSelection(const TGridRect& s, int col, int row) {
  return col >= s.left && col <= s.right && row >= s.top && row <= s.bottom;
}

void PaintCells(Grid& g, HDC dc, const RECT& client) {
  TStringGrid& m = *g.model;
  const GridPixels& s = g.pixels;
  FillColor(dc, client, ::GetSysColor(COLOR_WINDOW));
  const std::vector<int> cols = ShownColumns(m);
  const std::vector<int> rows = ShownRows(m);
  if (cols.empty() || rows.empty()) return;

  // The lines are what the cells leave uncovered of the area they and their lines span.
  const TRect lastCell = m.CellRect(cols.back(), rows.back());
  FillColor(
      dc, {0, 0, s.ToPixels(lastCell.right + m.GridLineWidth), s.ToPixels(lastCell.bottom + m.GridLineWidth)},
      g.highContrast ? ::GetSysColor(COLOR_WINDOWTEXT) : kGridLineColor);

  SelectedObject font(dc,
                      g.font != nullptr ? static_cast<HGDIOBJ>(g.font) : ::GetStockObject(DEFAULT_GUI_FONT));
  ::SetBkMode(dc, TRANSPARENT);
  const bool focused = ::GetFocus() == g.hwnd;
  const TGridRect selection = m.Selection();
  GdiCanvas canvas(dc, s);
  for (int row : rows) {
    for (int col : cols) {
      const TRect cell = m.CellRect(col, row);
      const RECT px = s.CellToPixels(cell, m.GridLineWidth);
      TGridDrawState state = 0;
      if (row < m.FixedRows || col < m.FixedCols) {
        state |= gdFixed;
      } else {
        if (InSelection(selection, col, row)) state |= gdSelected;
        if (focused && col == m.Col() && row == m.Row()) state |= gdFocused;
      }
      // The focused cell keeps the window colours and gets the focus rectangle instead.
      const bool highlighted = (state & gdSelected) != 0 && (state & gdFocused) == 0;
      const bool fixed = (state & gdFixed) != 0;
      if (fixed && g.highContrast) {
        FillColor(dc, px, ::GetSysColor(COLOR_BTNFACE));
      } else if (fixed) {
        PaintHeaderBackground(dc, px);
      } else {
        FillColor(dc, px, ::GetSysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW));
      }
      const int textColour = highlighted               ? COLOR_HIGHLIGHTTEXT
                             : fixed && g.highContrast ? COLOR_BTNTEXT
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
      const RECT px = s.CellToPixels(current, m.GridLineWidth);
      ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
      ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
      ::DrawFocusRect(dc, &px);
    }
  }
}

// Paints into an off-screen bitmap and copies it in one go, so the grid never flickers.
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

TPoint ModelPoint(const Grid& g, LPARAM position) {
  return {g.pixels.ToModel(GET_X_LPARAM(position)), g.pixels.ToModel(GET_Y_LPARAM(position))};
}

// The column whose right border in the header lies under the point, or -1. The rightmost wins, so a column
// dragged down to nothing can be widened again.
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
  if (sizing >= 0) {
    g.drag = Drag::Sizing;
    g.sizingCol = sizing;
    g.sizingStartX = p.x;
    g.sizingStartWidth = m.ColWidth(sizing);
    ::SetCapture(g.hwnd);
    return;
  }
  int col = -1, row = -1;
  m.MouseToCell(p.x, p.y, col, row);
  if (col < m.FixedCols || row < m.FixedRows) return;
  m.SetCurrentCell(col, row);
  g.anchorCol = col;
  g.anchorRow = row;
  g.drag = Drag::Selecting;
  ::SetCapture(g.hwnd);
  Invalidate(g);
}

void MouseMove(Grid& g, WPARAM keys, LPARAM position) {
  TStringGrid& m = *g.model;
  const TPoint p = ModelPoint(g, position);
  if (g.drag == Drag::Sizing) {
    const int width = std::max(0, g.sizingStartWidth + p.x - g.sizingStartX);
    if (width != m.ColWidth(g.sizingCol)) {
      m.SetColWidth(g.sizingCol, width);
      RefreshGrid(g);
    }
  } else if (g.drag == Drag::Selecting) {
    int col = -1, row = -1;
    m.MouseToCell(p.x, p.y, col, row);
    if (col >= m.FixedCols && row >= m.FixedRows) {
      const TGridRect range{std::min(g.anchorCol, col), std::min(g.anchorRow, row),
                            std::max(g.anchorCol, col), std::max(g.anchorRow, row)};
      if (range != m.Selection()) {
        m.SetSelection(range);
        Invalidate(g);
      }
    }
  }
  if (g.events.mouseMove) g.events.mouseMove(ShiftOf(keys), p.x, p.y);
}

void MouseUp(Grid& g, TMouseButton button, WPARAM keys, LPARAM position) {
  if (button == TMouseButton::mbLeft && g.drag != Drag::None) {
    g.drag = Drag::None;
    ::ReleaseCapture();
  }
  const TPoint p = ModelPoint(g, position);
  if (g.events.mouseUp) g.events.mouseUp(button, ShiftOf(keys), p.x, p.y);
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

// A key that the grid does not move by goes to the form, with the current cell in view, where a click
// could reach it.
bool OtherKey(Grid& g, WPARAM key, LPARAM keyData) {
  if (!g.events.keyDown) return false;
  TStringGrid& m = *g.model;
  if (m.Row() >= m.FixedRows) ScrollIntoView(g, m.Col(), m.Row());
  return g.events.keyDown(static_cast<TKey>(key), KeyShiftOf(keyData));
}

// ---------------------------------------------------------------------------------------------------------
// Assistive tools

TGridLook LookNow(Grid& g) {
  return LookOf(*g.model, [&g](int col, int row) { return g.CheckBoxOf(col, row); });
}

void TellNews(Grid& g) {
  g.newsPosted = false;
  TGridLook now = LookNow(g);
  const TGridNews news = Compare(g.told, now, g.resized);
  g.resized = false;
  g.told = std::move(now);
  TellGridNews(g.hwnd, news, g.told.current, ::GetFocus() == g.hwnd);
}

void PostNews(Grid& g, bool resized) {
  g.resized = g.resized || resized;
  if (g.newsPosted) return;
  g.newsPosted = ::PostMessageW(g.hwnd, kTellNews, 0, 0) != FALSE;
}

std::optional<bool> Grid::CheckBoxOf(int col, int row) {
  if (!events.drawCell) return std::nullopt;
  CheckBoxProbe probe;
  {
    CanvasScope scope(*model, probe);
    const TGridDrawState state = row < model->FixedRows ? gdFixed : 0u;
    events.drawCell(col, row, model->CellRect(col, row), state);
  }
  return probe.Drawn();
}

std::optional<RECT> Grid::CellOnScreen(int col, int row) const {
  const TRect cell = model->CellRect(col, row);
  if (!Shown(cell)) return std::nullopt;
  RECT client{};
  ::GetClientRect(hwnd, &client);
  const RECT px = pixels.CellToPixels(cell, model->GridLineWidth);
  RECT shown{};
  if (!::IntersectRect(&shown, &px, &client)) return std::nullopt;
  ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&shown), 2);
  return shown;
}

std::optional<TPoint> Grid::CellAt(POINT screen) const {
  ::ScreenToClient(hwnd, &screen);
  int col = -1, row = -1;
  model->MouseToCell(pixels.ToModel(screen.x), pixels.ToModel(screen.y), col, row);
  if (col < 0 || row < 0) return std::nullopt;
  return TPoint{col, row};
}

void Grid::Click(int col, int row) {
  ::PostMessageW(hwnd, kClickCell, MAKEWPARAM(col, row), 0);
}

void Grid::Select(int col, int row, bool focus) {
  if (focus && ::GetFocus() != hwnd) ::SetFocus(hwnd);
  model->SetCurrentCell(col, row);
  ScrollIntoView(*this, col, row);
  Invalidate(*this);
}

// As the mouse clicks: a left press makes the cell the current one, the release runs the handler.
void ClickCell(Grid& g, int col, int row) {
  TStringGrid& m = *g.model;
  if (col < m.FixedCols || row < m.FixedRows || col >= m.ColCount || row >= m.RowCount) return;
  m.SetCurrentCell(col, row);
  ScrollIntoView(g, col, row);
  Invalidate(g);
  const TRect cell = m.CellRect(col, row);
  if (Shown(cell) && g.events.mouseUp)
    g.events.mouseUp(TMouseButton::mbLeft, 0, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
}

LRESULT AnswerObjectRequest(Grid& g, WPARAM wParam, LPARAM lParam) {
  if (ObjectIdOf(lParam) != OBJID_CLIENT) return ::DefWindowProcW(g.hwnd, WM_GETOBJECT, wParam, lParam);
  try {
    if (!g.accessible) g.accessible = NewGridAccessible(g.link);
    return ResultForClient(wParam, g.accessible.Get());
  } catch (...) {
    // No memory, or a Windows without the accessibility library: the tool gets no object of ours.
    return 0;
  }
}

bool ValidCell(const TStringGrid& m, int col, int row) {
  return col >= 0 && row >= 0 && col < m.ColCount && row < m.RowCount;
}

LRESULT CopyText(const std::wstring& text, size_t capacity, wchar_t* buffer) {
  if (buffer == nullptr || capacity == 0) return 0;
  const size_t count = std::min(text.size(), capacity - 1);
  std::copy_n(text.c_str(), count, buffer);
  buffer[count] = L'\0';
  return static_cast<LRESULT>(count);
}

LRESULT GridMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* params =
        static_cast<const CreateParams*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    auto grid = std::make_unique<Grid>();
    grid->hwnd = hwnd;
    grid->model = params->model;
    grid->events = std::move(*params->events);
    grid->font = params->font;
    grid->pixels.dpi = params->dpi;
    grid->link->source = grid.get();
    grid->told = LookNow(*grid);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(grid.release()));
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
  }
  Grid* g = GridOf(hwnd);
  if (g == nullptr) return ::DefWindowProcW(hwnd, message, wParam, lParam);
  TStringGrid& m = *g->model;
  const int col = static_cast<short>(LOWORD(wParam));
  const int row = static_cast<short>(HIWORD(wParam));

  switch (message) {
    case WM_NCDESTROY: {
      std::unique_ptr<Grid> owned(g);
      ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      g->link->source = nullptr;  // the objects that assistive tools still hold answer that the grid is gone
      g->accessible.Reset();
      return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    case WM_PAINT: {
      const PaintDc dc(hwnd);
      Paint(*g, dc.Get());
      return 0;
    }
    case WM_PRINTCLIENT:
      Paint(*g, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      RefreshGrid(*g);
      return 0;
    case WM_SETFONT:
      g->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam) != 0) Invalidate(*g);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(g->font);
    case WM_SETFOCUS:
      Invalidate(*g);
      if (m.RowCount > m.FixedRows) TellFocus(hwnd, {m.Col(), m.Row()});
      return 0;
    case WM_KILLFOCUS:
      Invalidate(*g);
      return 0;
    case WM_GETOBJECT:
      return AnswerObjectRequest(*g, wParam, lParam);
    case kTellNews:
      TellNews(*g);
      return 0;
    case kClickCell:
      ClickCell(*g, col, row);
      return 0;
    case WM_SETTEXT:
      g->name = lParam != 0 ? reinterpret_cast<const wchar_t*>(lParam) : L"";
      break;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      if (KeyDown(*g, wParam) || OtherKey(*g, wParam, lParam)) return 0;
      break;
    case WM_SYSKEYDOWN:
      if (OtherKey(*g, wParam, lParam)) return 0;
      break;
    case WM_VSCROLL:
      ScrollTo(*g, m.LeftCol(), ScrollTarget(hwnd, SB_VERT, LOWORD(wParam), m.TopRow()));
      return 0;
    case WM_HSCROLL:
      ScrollTo(*g, ScrollTarget(hwnd, SB_HORZ, LOWORD(wParam), m.LeftCol()), m.TopRow());
      return 0;
    case WM_MOUSEWHEEL: {
      g->wheelRest += GET_WHEEL_DELTA_WPARAM(wParam);
      const int notches = g->wheelRest / WHEEL_DELTA;
      g->wheelRest -= notches * WHEEL_DELTA;
      if (notches != 0) ScrollTo(*g, m.LeftCol(), m.TopRow() - notches * kWheelRows);
      return 0;
    }
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ::ScreenToClient(hwnd, &cursor);
        const TPoint p{g->pixels.ToModel(cursor.x), g->pixels.ToModel(cursor.y)};
        if (g->drag == Drag::Sizing || SizingColumnAt(m, p) >= 0) {
          ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
          return TRUE;
        }
      }
      break;
    case WM_LBUTTONDOWN:
      LeftButtonDown(*g, lParam);
      return 0;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (::GetFocus() != hwnd) ::SetFocus(hwnd);
      return 0;
    case WM_MOUSEMOVE:
      MouseMove(*g, wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
      MouseUp(*g, TMouseButton::mbLeft, wParam, lParam);
      return 0;
    case WM_RBUTTONUP:
      MouseUp(*g, TMouseButton::mbRight, wParam, lParam);
      return 0;
    case WM_MBUTTONUP:
      MouseUp(*g, TMouseButton::mbMiddle, wParam, lParam);
      return 0;
    case WM_CAPTURECHANGED:
      g->drag = Drag::None;
      return 0;
    case WM_GETTEXT:
      if (g->textCol >= 0)
        return CopyText(m.Cell(g->textCol, g->textRow), wParam, reinterpret_cast<wchar_t*>(lParam));
      break;
    case WM_GETTEXTLENGTH:
      if (g->textCol >= 0) return static_cast<LRESULT>(m.Cell(g->textCol, g->textRow).size());
      break;
    case KGM_GETCELLTEXT: {
      const std::wstring& text = m.Cell(col, row);
      if (lParam != 0) CopyText(text, text.size() + 1, reinterpret_cast<wchar_t*>(lParam));
      return static_cast<LRESULT>(text.size());
    }
    case KGM_SETTEXTCELL:
      if (ValidCell(m, col, row)) {
        g->textCol = col;
        g->textRow = row;
        return TRUE;
      }
      g->textCol = g->textRow = -1;
      return FALSE;
    case KGM_GETCOLCOUNT:
      return m.ColCount;
    case KGM_GETROWCOUNT:
      return m.RowCount;
    case KGM_GETCURRENTCELL:
      return MAKELRESULT(m.Col(), m.Row());
    case KGM_CELLRECT: {
      const TRect cell = ValidCell(m, col, row) ? m.CellRect(col, row) : TRect{};
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (out != nullptr) *out = Shown(cell) ? g->pixels.CellToPixels(cell, m.GridLineWidth) : RECT{};
      return Shown(cell) ? TRUE : FALSE;
    }
    case KGM_CELLCENTER: {
      const TRect cell = ValidCell(m, col, row) ? m.CellRect(col, row) : TRect{};
      if (!Shown(cell)) return -1;
      const RECT px = g->pixels.CellToPixels(cell, m.GridLineWidth);
      return MAKELRESULT((px.left + px.right) / 2, (px.top + px.bottom) / 2);
    }
    default:
      break;
  }
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// Nothing may unwind through the system's code: in a 32-bit program an exception that reaches it ends the
// process.
LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return GridMessage(hwnd, message, wParam, lParam);
  } catch (...) {
    try {
      const Grid* g = GridOf(hwnd);
      if (g != nullptr && g->events.escaped) g->events.escaped();
    } catch (...) {
      // Nothing more can be told.
    }
    return 0;
  }
}

}  // namespace

void StringGridControl::Register(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // A global class: the binding and the tests create the control with whatever instance their parent has.
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = &WindowProc;
  wc.hInstance = instance;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  ::RegisterClassExW(&wc);  // fails harmlessly when the class is already there
}

HWND StringGridControl::Create(HWND parent, int id, TStringGrid& model, StringGridEvents events, HFONT font,
                               UINT dpi, const RECT& place) {
  CreateParams params{&model, &events, font, dpi != 0 ? dpi : USER_DEFAULT_SCREEN_DPI};
  auto* instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  return ::CreateWindowExW(WS_EX_CLIENTEDGE, kClassName, L"",
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, place.left, place.top,
                           place.right - place.left, place.bottom - place.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, &params);
}

void StringGridControl::Refresh(HWND grid, bool resized) {
  Grid* g = GridOf(grid);
  if (g == nullptr) return;
  RefreshGrid(*g);
  PostNews(*g, resized);
}

void StringGridControl::SetHighContrast(HWND grid, bool high) {
  Grid* g = GridOf(grid);
  if (g == nullptr || g->highContrast == high) return;
  g->highContrast = high;
  Invalidate(*g);
}

void StringGridControl::SetDpi(HWND grid, UINT dpi, HFONT font) {
  Grid* g = GridOf(grid);
  if (g == nullptr) return;
  g->pixels.dpi = dpi != 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
  g->font = font;
  RefreshGrid(*g);
}

}  // namespace kavel::win32
