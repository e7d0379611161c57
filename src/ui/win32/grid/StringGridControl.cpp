// The string grid control's window class and procedure: one handler per message, each decoding what it uses.
#include "ui/win32/grid/StringGridControl.h"

#include <windowsx.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "ui/win32/controls/WindowClass.h"
#include "ui/win32/gdi/UiHandles.h"
#include "ui/win32/grid/StringGridMessages.h"
#include "ui/win32/grid/StringGridState.h"

namespace kavel::win32 {
namespace {

using namespace stringgrid;  // the control's own parts

struct CreateParams {
  TStringGrid* model;
  StringGridEvents* events;
  HFONT font;
  UINT dpi;
};

// One message as the window procedure received it.
struct Message {
  HWND window;
  UINT id;
  WPARAM wParam;
  LPARAM lParam;

  // The system's own handling.
  LRESULT Default() const { return ::DefWindowProcW(window, id, wParam, lParam); }
};

Grid* GridOf(HWND hwnd) {
  return OwnedWindow<Grid>::Of(hwnd);
}

// The cell of a KGM_ message or of kAccessibleAction: MAKEWPARAM(col, row).
TPoint CellOf(WPARAM wParam) {
  return {static_cast<short>(LOWORD(wParam)), static_cast<short>(HIWORD(wParam))};
}

LRESULT CopyText(const std::wstring& text, size_t capacity, wchar_t* buffer) {
  if (buffer == nullptr || capacity == 0) return 0;
  const size_t count = std::min(text.size(), capacity - 1);
  std::copy_n(text.c_str(), count, buffer);
  buffer[count] = L'\0';
  return static_cast<LRESULT>(count);
}

LRESULT OnNcDestroy(Grid& g, const Message& m) {
  std::unique_ptr<Grid> owned(&g);
  g.access.link->source =
      nullptr;  // the objects that assistive tools still hold answer that the grid is gone
  g.access.object.Reset();
  return m.Default();
}

LRESULT OnPaint(Grid& g, const Message& m) {
  const PaintDc dc(m.window);
  Paint(g, dc.Get());
  return 0;
}

LRESULT OnPrintClient(Grid& g, const Message& m) {
  Paint(g, reinterpret_cast<HDC>(m.wParam));
  return 0;
}

// Every pixel is painted in WM_PAINT.
LRESULT OnEraseBackground(Grid&, const Message&) {
  return 1;
}

LRESULT OnSize(Grid& g, const Message&) {
  RefreshGrid(g);
  return 0;
}

LRESULT OnSetFont(Grid& g, const Message& m) {
  g.look.font = reinterpret_cast<HFONT>(m.wParam);
  if (LOWORD(m.lParam) != 0) Invalidate(g);
  return 0;
}

LRESULT OnGetFont(Grid& g, const Message&) {
  return reinterpret_cast<LRESULT>(g.look.font);
}

LRESULT OnSetFocus(Grid& g, const Message& m) {
  const TStringGrid& model = *g.model;
  Invalidate(g);
  if (model.RowCount > model.FixedRows) RaiseFocusWinEvent(m.window, {model.Col(), model.Row()});
  return 0;
}

LRESULT OnKillFocus(Grid& g, const Message&) {
  Invalidate(g);
  return 0;
}

LRESULT OnGetObject(Grid& g, const Message& m) {
  return AnswerObjectRequest(g, m.wParam, m.lParam);
}

LRESULT OnRaiseWinEvents(Grid& g, const Message&) {
  RaiseWinEvents(g);
  return 0;
}

LRESULT OnClickCell(Grid& g, const Message& m) {
  const TPoint cell = CellOf(m.wParam);
  ClickCell(g, cell.x, cell.y);
  return 0;
}

// The window's own text is the grid's accessible name.
LRESULT OnSetText(Grid& g, const Message& m) {
  g.text.name = m.lParam != 0 ? reinterpret_cast<const wchar_t*>(m.lParam) : L"";
  return m.Default();
}

LRESULT OnGetDialogCode(Grid&, const Message&) {
  return DLGC_WANTARROWS;
}

LRESULT OnKeyDown(Grid& g, const Message& m) {
  if (KeyDown(g, m.wParam) || OtherKey(g, m.wParam, m.lParam)) return 0;
  return m.Default();
}

LRESULT OnSysKeyDown(Grid& g, const Message& m) {
  if (OtherKey(g, m.wParam, m.lParam)) return 0;
  return m.Default();
}

LRESULT OnVScroll(Grid& g, const Message& m) {
  const TStringGrid& model = *g.model;
  ScrollTo(g, model.LeftCol(), ScrollTarget(m.window, SB_VERT, LOWORD(m.wParam), model.TopRow()));
  return 0;
}

LRESULT OnHScroll(Grid& g, const Message& m) {
  const TStringGrid& model = *g.model;
  ScrollTo(g, ScrollTarget(m.window, SB_HORZ, LOWORD(m.wParam), model.LeftCol()), model.TopRow());
  return 0;
}

LRESULT OnMouseWheel(Grid& g, const Message& m) {
  Wheel(g, GET_WHEEL_DELTA_WPARAM(m.wParam));
  return 0;
}

// Over a column's header border, and while one is dragged, the pointer is the sizing arrow.
LRESULT OnSetCursor(Grid& g, const Message& m) {
  if (LOWORD(m.lParam) != HTCLIENT) return m.Default();
  POINT cursor{};
  ::GetCursorPos(&cursor);
  ::ScreenToClient(m.window, &cursor);
  const TPoint p{g.look.pixels.ToModel(cursor.x), g.look.pixels.ToModel(cursor.y)};
  if (g.gesture.drag != Drag::Sizing && SizingColumnAt(*g.model, p) < 0) return m.Default();
  ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
  return TRUE;
}

LRESULT OnLeftButtonDown(Grid& g, const Message& m) {
  LeftButtonDown(g, m.lParam);
  return 0;
}

// The right and middle buttons take the focus; their release is the form's.
LRESULT OnOtherButtonDown(Grid&, const Message& m) {
  if (::GetFocus() != m.window) ::SetFocus(m.window);
  return 0;
}

LRESULT OnMouseMove(Grid& g, const Message& m) {
  MouseMove(g, m.wParam, m.lParam);
  return 0;
}

LRESULT OnLeftButtonUp(Grid& g, const Message& m) {
  MouseUp(g, TMouseButton::mbLeft, m.wParam, m.lParam);
  return 0;
}

LRESULT OnRightButtonUp(Grid& g, const Message& m) {
  MouseUp(g, TMouseButton::mbRight, m.wParam, m.lParam);
  return 0;
}

LRESULT OnMiddleButtonUp(Grid& g, const Message& m) {
  MouseUp(g, TMouseButton::mbMiddle, m.wParam, m.lParam);
  return 0;
}

LRESULT OnCaptureChanged(Grid& g, const Message&) {
  g.gesture.drag = Drag::None;
  return 0;
}

LRESULT OnGetText(Grid& g, const Message& m) {
  if (!g.text.cell) return m.Default();
  return CopyText(g.model->Cell(g.text.cell->x, g.text.cell->y), m.wParam,
                  reinterpret_cast<wchar_t*>(m.lParam));
}

LRESULT OnGetTextLength(Grid& g, const Message& m) {
  if (!g.text.cell) return m.Default();
  return static_cast<LRESULT>(g.model->Cell(g.text.cell->x, g.text.cell->y).size());
}

LRESULT OnGetCellText(Grid& g, const Message& m) {
  const TPoint cell = CellOf(m.wParam);
  const std::wstring& text = g.model->Cell(cell.x, cell.y);
  if (m.lParam != 0) CopyText(text, text.size() + 1, reinterpret_cast<wchar_t*>(m.lParam));
  return static_cast<LRESULT>(text.size());
}

LRESULT OnSetTextCell(Grid& g, const Message& m) {
  const TPoint cell = CellOf(m.wParam);
  if (!g.model->HasCell(cell.x, cell.y)) {
    g.text.cell.reset();
    return FALSE;
  }
  g.text.cell = cell;
  return TRUE;
}

LRESULT OnGetColCount(Grid& g, const Message&) {
  return g.model->ColCount;
}

LRESULT OnGetRowCount(Grid& g, const Message&) {
  return g.model->RowCount;
}

LRESULT OnGetCurrentCell(Grid& g, const Message&) {
  return MAKELRESULT(g.model->Col(), g.model->Row());
}

// The cell's rectangle in client pixels, or nothing when it is not shown.
std::optional<RECT> CellPixels(const Grid& g, TPoint at) {
  const TStringGrid& model = *g.model;
  const TRect cell = model.HasCell(at.x, at.y) ? model.CellRect(at.x, at.y) : TRect{};
  if (!Shown(cell)) return std::nullopt;
  return AsRect(g.look.pixels.CellToPixels(cell, model.GridLineWidth));
}

LRESULT OnCellRect(Grid& g, const Message& m) {
  const std::optional<RECT> px = CellPixels(g, CellOf(m.wParam));
  auto* out = reinterpret_cast<RECT*>(m.lParam);
  if (out != nullptr) *out = px.value_or(RECT{});
  return px ? TRUE : FALSE;
}

LRESULT OnCellCenter(Grid& g, const Message& m) {
  const std::optional<RECT> px = CellPixels(g, CellOf(m.wParam));
  if (!px) return -1;
  return MAKELRESULT((px->left + px->right) / 2, (px->top + px->bottom) / 2);
}

LRESULT GridMessage(Grid& g, const Message& m) {
  switch (m.id) {
    case WM_NCDESTROY:
      return OnNcDestroy(g, m);
    case WM_PAINT:
      return OnPaint(g, m);
    case WM_PRINTCLIENT:
      return OnPrintClient(g, m);
    case WM_ERASEBKGND:
      return OnEraseBackground(g, m);
    case WM_SIZE:
      return OnSize(g, m);
    case WM_SETFONT:
      return OnSetFont(g, m);
    case WM_GETFONT:
      return OnGetFont(g, m);
    case WM_SETFOCUS:
      return OnSetFocus(g, m);
    case WM_KILLFOCUS:
      return OnKillFocus(g, m);
    case WM_GETOBJECT:
      return OnGetObject(g, m);
    case kRaiseGridWinEvents:
      return OnRaiseWinEvents(g, m);
    case kAccessibleAction:
      return OnClickCell(g, m);
    case WM_SETTEXT:
      return OnSetText(g, m);
    case WM_GETDLGCODE:
      return OnGetDialogCode(g, m);
    case WM_KEYDOWN:
      return OnKeyDown(g, m);
    case WM_SYSKEYDOWN:
      return OnSysKeyDown(g, m);
    case WM_VSCROLL:
      return OnVScroll(g, m);
    case WM_HSCROLL:
      return OnHScroll(g, m);
    case WM_MOUSEWHEEL:
      return OnMouseWheel(g, m);
    case WM_SETCURSOR:
      return OnSetCursor(g, m);
    case WM_LBUTTONDOWN:
      return OnLeftButtonDown(g, m);
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      return OnOtherButtonDown(g, m);
    case WM_MOUSEMOVE:
      return OnMouseMove(g, m);
    case WM_LBUTTONUP:
      return OnLeftButtonUp(g, m);
    case WM_RBUTTONUP:
      return OnRightButtonUp(g, m);
    case WM_MBUTTONUP:
      return OnMiddleButtonUp(g, m);
    case WM_CAPTURECHANGED:
      return OnCaptureChanged(g, m);
    case WM_GETTEXT:
      return OnGetText(g, m);
    case WM_GETTEXTLENGTH:
      return OnGetTextLength(g, m);
    case KGM_GETCELLTEXT:
      return OnGetCellText(g, m);
    case KGM_SETTEXTCELL:
      return OnSetTextCell(g, m);
    case KGM_GETCOLCOUNT:
      return OnGetColCount(g, m);
    case KGM_GETROWCOUNT:
      return OnGetRowCount(g, m);
    case KGM_GETCURRENTCELL:
      return OnGetCurrentCell(g, m);
    case KGM_CELLRECT:
      return OnCellRect(g, m);
    case KGM_CELLCENTER:
      return OnCellCenter(g, m);
    default:
      return m.Default();
  }
}

}  // namespace

namespace stringgrid {

Grid* Grid::Adopt(HWND window, const CREATESTRUCTW& create) {
  const auto* params = static_cast<const CreateParams*>(create.lpCreateParams);
  auto grid = std::make_unique<Grid>();
  grid->hwnd = window;
  grid->model = params->model;
  grid->events = std::move(*params->events);
  grid->look.font = params->font;
  grid->look.pixels = GridPixels::At(params->dpi);
  grid->access.link->source = grid.get();
  grid->access.told = LookNow(*grid);
  return grid.release();  // owned by the window until WM_NCDESTROY
}

LRESULT Grid::WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return GridMessage(*this, {window, message, wParam, lParam});
}

void Grid::ShowEscaped() const noexcept {
  try {
    if (events.escaped) events.escaped();
  } catch (...) {
    // Nothing more can be told.
  }
}

}  // namespace stringgrid

void StringGridControl::Register(HINSTANCE instance) {
  RegisterWindowClass(instance, kClassName, [](WNDCLASSEXW& wc) {
    // A global class: the binding and the tests create the control with whatever instance their parent has.
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = &OwnedWindow<Grid>::Procedure;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  });
}

HWND StringGridControl::Create(HWND parent, int id, TStringGrid& model, StringGridEvents events, HFONT font,
                               UINT dpi, const RECT& place) {
  CreateParams params{&model, &events, font, dpi};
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
  PostWinEvents(*g, resized);
}

void StringGridControl::SetHighContrast(HWND grid, bool high) {
  Grid* g = GridOf(grid);
  if (g == nullptr || g->look.highContrast == high) return;
  g->look.highContrast = high;
  Invalidate(*g);
}

void StringGridControl::SetDpi(HWND grid, UINT dpi, HFONT font) {
  Grid* g = GridOf(grid);
  if (g == nullptr) return;
  g->look.pixels = GridPixels::At(dpi);
  g->look.font = font;
  RefreshGrid(*g);
}

}  // namespace kavel::win32
