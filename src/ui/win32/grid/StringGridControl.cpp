// The string grid control's window class and procedure: the switch calls the control's parts, and a handler
// of its own decodes what a message carries where that takes more than one call.
#include "ui/win32/grid/StringGridControl.h"

#include <windowsx.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "ui/win32/gdi/UiHandles.h"
#include "ui/win32/grid/StringGridMessages.h"
#include "ui/win32/grid/StringGridState.h"
#include "ui/win32/toolkit/WindowClass.h"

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

Grid* GridOf(HWND window) {
  return OwnedWindow<Grid>::Of(window);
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

LRESULT OnNcDestroy(Grid& grid, const Message& message) {
  std::unique_ptr<Grid> owned(&grid);
  // The objects that assistive tools still hold answer that the grid is gone.
  grid.access.link->source = nullptr;
  grid.access.object.Reset();
  return message.Default();
}

LRESULT OnSetFont(Grid& grid, const Message& message) {
  grid.look.font = reinterpret_cast<HFONT>(message.wParam);
  if (LOWORD(message.lParam) != 0) Invalidate(grid);
  return 0;
}

LRESULT OnSetFocus(Grid& grid, const Message& message) {
  const TStringGrid& model = *grid.model;
  Invalidate(grid);
  if (model.RowCount > model.FixedRows) RaiseFocusWinEvent(message.window, {model.Col(), model.Row()});
  return 0;
}

// The window's own text is the grid's accessible name.
LRESULT OnSetText(Grid& grid, const Message& message) {
  grid.text.name = message.lParam != 0 ? reinterpret_cast<const wchar_t*>(message.lParam) : L"";
  return message.Default();
}

LRESULT OnVScroll(Grid& grid, const Message& message) {
  const TStringGrid& model = *grid.model;
  ScrollTo(grid, model.LeftCol(),
           ScrollTarget(message.window, SB_VERT, LOWORD(message.wParam), model.TopRow()));
  return 0;
}

LRESULT OnHScroll(Grid& grid, const Message& message) {
  const TStringGrid& model = *grid.model;
  ScrollTo(grid, ScrollTarget(message.window, SB_HORZ, LOWORD(message.wParam), model.LeftCol()),
           model.TopRow());
  return 0;
}

// Over a column's header border, and while one is dragged, the pointer is the sizing arrow.
LRESULT OnSetCursor(Grid& grid, const Message& message) {
  if (LOWORD(message.lParam) != HTCLIENT) return message.Default();
  POINT cursor{};
  ::GetCursorPos(&cursor);
  ::ScreenToClient(message.window, &cursor);
  const TPoint point{grid.look.pixels.ToModel(cursor.x), grid.look.pixels.ToModel(cursor.y)};
  if (grid.gesture.drag != Drag::Sizing && SizingColumnAt(*grid.model, point) < 0) return message.Default();
  ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
  return TRUE;
}

LRESULT OnGetText(Grid& grid, const Message& message) {
  if (!grid.text.cell) return message.Default();
  return CopyText(grid.model->Cell(grid.text.cell->x, grid.text.cell->y), message.wParam,
                  reinterpret_cast<wchar_t*>(message.lParam));
}

LRESULT OnGetTextLength(Grid& grid, const Message& message) {
  if (!grid.text.cell) return message.Default();
  return static_cast<LRESULT>(grid.model->Cell(grid.text.cell->x, grid.text.cell->y).size());
}

LRESULT OnGetCellText(Grid& grid, const Message& message) {
  const TPoint cell = CellOf(message.wParam);
  const std::wstring& text = grid.model->Cell(cell.x, cell.y);
  if (message.lParam != 0) CopyText(text, text.size() + 1, reinterpret_cast<wchar_t*>(message.lParam));
  return static_cast<LRESULT>(text.size());
}

LRESULT OnSetTextCell(Grid& grid, const Message& message) {
  const TPoint cell = CellOf(message.wParam);
  if (!grid.model->HasCell(cell.x, cell.y)) {
    grid.text.cell.reset();
    return FALSE;
  }
  grid.text.cell = cell;
  return TRUE;
}

// The cell's rectangle in client pixels, or nothing when it is not shown.
std::optional<RECT> CellPixels(const Grid& grid, TPoint at) {
  const TStringGrid& model = *grid.model;
  const TRect cell = model.HasCell(at.x, at.y) ? model.CellRect(at.x, at.y) : TRect{};
  if (!Shown(cell)) return std::nullopt;
  return AsRect(grid.look.pixels.CellToPixels(cell, model.GridLineWidth));
}

LRESULT OnCellRect(Grid& grid, const Message& message) {
  const std::optional<RECT> pixels = CellPixels(grid, CellOf(message.wParam));
  auto* out = reinterpret_cast<RECT*>(message.lParam);
  if (out != nullptr) *out = pixels.value_or(RECT{});
  return pixels ? TRUE : FALSE;
}

LRESULT OnCellCenter(Grid& grid, const Message& message) {
  const std::optional<RECT> pixels = CellPixels(grid, CellOf(message.wParam));
  if (!pixels) return -1;
  return MAKELRESULT((pixels->left + pixels->right) / 2, (pixels->top + pixels->bottom) / 2);
}

LRESULT GridMessage(Grid& grid, const Message& message) {
  const WPARAM wParam = message.wParam;
  const LPARAM lParam = message.lParam;
  switch (message.id) {
    case WM_NCDESTROY:
      return OnNcDestroy(grid, message);
    case WM_PAINT: {
      const PaintDc dc(message.window);
      Paint(grid, dc.Get());
      return 0;
    }
    case WM_PRINTCLIENT:
      Paint(grid, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;  // every pixel is painted in WM_PAINT
    case WM_SIZE:
      RefreshGrid(grid);
      return 0;
    case WM_SETFONT:
      return OnSetFont(grid, message);
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(grid.look.font);
    case WM_SETFOCUS:
      return OnSetFocus(grid, message);
    case WM_KILLFOCUS:
      Invalidate(grid);
      return 0;
    case WM_GETOBJECT:
      return AnswerObjectRequest(grid, wParam, lParam);
    case kRaiseGridWinEvents:
      RaiseWinEvents(grid);
      return 0;
    case kAccessibleAction:
      ClickCell(grid, CellOf(wParam));
      return 0;
    case WM_SETTEXT:
      return OnSetText(grid, message);
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      if (KeyDown(grid, wParam) || OtherKey(grid, wParam, lParam)) return 0;
      return message.Default();
    case WM_SYSKEYDOWN:
      if (OtherKey(grid, wParam, lParam)) return 0;
      return message.Default();
    case WM_VSCROLL:
      return OnVScroll(grid, message);
    case WM_HSCROLL:
      return OnHScroll(grid, message);
    case WM_MOUSEWHEEL:
      Wheel(grid, GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_SETCURSOR:
      return OnSetCursor(grid, message);
    case WM_LBUTTONDOWN:
      LeftButtonDown(grid, lParam);
      return 0;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // The right and middle buttons take the focus; their release is the form's.
      if (::GetFocus() != message.window) ::SetFocus(message.window);
      return 0;
    case WM_MOUSEMOVE:
      MouseMove(grid, wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
      MouseUp(grid, TMouseButton::mbLeft, wParam, lParam);
      return 0;
    case WM_RBUTTONUP:
      MouseUp(grid, TMouseButton::mbRight, wParam, lParam);
      return 0;
    case WM_MBUTTONUP:
      MouseUp(grid, TMouseButton::mbMiddle, wParam, lParam);
      return 0;
    case WM_CAPTURECHANGED:
      grid.gesture.drag = Drag::None;
      return 0;
    case WM_GETTEXT:
      return OnGetText(grid, message);
    case WM_GETTEXTLENGTH:
      return OnGetTextLength(grid, message);
    case KGM_GETCELLTEXT:
      return OnGetCellText(grid, message);
    case KGM_SETTEXTCELL:
      return OnSetTextCell(grid, message);
    case KGM_GETCOLCOUNT:
      return grid.model->ColCount;
    case KGM_GETROWCOUNT:
      return grid.model->RowCount;
    case KGM_GETCURRENTCELL:
      return MAKELRESULT(grid.model->Col(), grid.model->Row());
    case KGM_CELLRECT:
      return OnCellRect(grid, message);
    case KGM_CELLCENTER:
      return OnCellCenter(grid, message);
    default:
      return message.Default();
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
    // A global class: the form window and the tests create the control with their parent's instance.
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = &OwnedWindow<Grid>::Procedure;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  });
}

StringGridControl StringGridControl::Create(HWND parent, int id, TStringGrid& model, StringGridEvents events,
                                            HFONT font, UINT dpi, const RECT& place) {
  CreateParams params{&model, &events, font, dpi};
  auto* instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  return StringGridControl(::CreateWindowExW(
      WS_EX_CLIENTEDGE, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, place.left,
      place.top, place.right - place.left, place.bottom - place.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, &params));
}

void StringGridControl::Refresh(bool resized) const {
  Grid* grid = GridOf(Get());
  if (grid == nullptr) return;
  RefreshGrid(*grid);
  PostWinEvents(*grid, resized);
}

void StringGridControl::SetHighContrast(bool high) const {
  Grid* grid = GridOf(Get());
  if (grid == nullptr || grid->look.highContrast == high) return;
  grid->look.highContrast = high;
  Invalidate(*grid);
}

void StringGridControl::SetDpi(UINT dpi, HFONT font) const {
  Grid* grid = GridOf(Get());
  if (grid == nullptr) return;
  grid->look.pixels = GridPixels::At(dpi);
  grid->look.font = font;
  RefreshGrid(*grid);
}

}  // namespace kavel::win32
