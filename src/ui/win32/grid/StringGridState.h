#pragma once
// What the string grid control keeps per window, and the parts of it that its files share: the scrolling
// (StringGridScrolling.cpp), the painting (StringGridPainting.cpp), the mouse and keyboard
// (StringGridInput.cpp), the source for assistive tools (StringGridAccess.cpp) and the window procedure with
// its message handlers (StringGridControl.cpp). Nothing outside the control includes it.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/win32/accessibility/ComRef.h"
#include "ui/win32/accessibility/GridAccessible.h"
#include "ui/win32/grid/GridPixels.h"
#include "ui/win32/grid/StringGridControl.h"
#include "ui/win32/toolkit/PrivateMessages.h"

namespace kavel::win32::stringgrid {

static_assert(GridPixels::kModelDpi == USER_DEFAULT_SCREEN_DPI,
              "the model is laid out at Windows' own density");

enum class Drag { None, Selecting, Sizing };

// How the cells are drawn: the font, the density, the colours.
struct Appearance {
  HFONT font = nullptr;
  GridPixels pixels;
  bool highContrast = false;
};

// What the mouse is doing: a selection from its anchor cell, or a column's width from where the press was;
// and the part of a wheel notch not yet scrolled.
struct Gesture {
  Drag drag = Drag::None;
  TPoint anchor;
  int sizingCol = -1;
  int sizingStartX = 0;
  int sizingStartWidth = 0;
  int wheelRest = 0;
};

// What WM_GETTEXT answers with: a cell's text while one is chosen (KGM_SETTEXTCELL), else the window's own.
struct WindowText {
  std::optional<TPoint> cell;
  std::wstring name;
};

// For assistive tools: the link that their objects hold, the grid's own object once one was asked for, and
// what they were last told the grid shows.
struct AccessState {
  std::shared_ptr<GridAccessLink> link = std::make_shared<GridAccessLink>();
  ComRef<IAccessible> object;
  GridLook told;
  bool resized = false;
  bool winEventsPosted = false;
};

struct Grid final : GridAccessSource {
  HWND Window() const override { return hwnd; }
  const TStringGrid& Model() const override { return *model; }
  std::wstring Name() const override { return text.name; }
  std::optional<bool> CheckBoxOf(int col, int row) override;
  std::optional<RECT> CellOnScreen(int col, int row) const override;
  std::optional<TPoint> CellAt(POINT screen) const override;
  void Click(int col, int row) override;
  void Select(int col, int row, bool focus) override;

  // The window's procedure is OwnedWindow<Grid>::Procedure (StringGridControl.cpp): the grid is made at the
  // window's WM_NCCREATE and deleted at its WM_NCDESTROY.
  static Grid* Adopt(HWND window, const CREATESTRUCTW& create);
  LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Hands what escaped to events.escaped; what escapes that is lost.
  void ShowEscaped() const noexcept;

  HWND hwnd = nullptr;
  TStringGrid* model = nullptr;
  StringGridEvents events;
  Appearance look;
  Gesture gesture;
  bool updatingScrollBars = false;
  WindowText text;
  AccessState access;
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

inline RECT AsRect(const TRect& r) {
  return {r.left, r.top, r.right, r.bottom};
}

inline bool Shown(const TRect& cell) {
  return cell != TRect{};
}

// Scrolling. Columns from LeftCol and rows (the header, then from TopRow) that the model shows, in painting
// order.
std::vector<int> ShownColumns(const TStringGrid& model);
std::vector<int> ShownRows(const TStringGrid& model);
void Invalidate(Grid& grid);
// The scroll bars and the model's client size made true again, and the grid repainted.
void RefreshGrid(Grid& grid);
void ScrollTo(Grid& grid, int leftCol, int topRow);
// Where a WM_HSCROLL or WM_VSCROLL request moves the bar's position.
int ScrollTarget(HWND hwnd, int bar, WORD request, int current);
// Scrolls as little as needed to show the cell whole.
void ScrollIntoView(Grid& grid, int col, int row);

// Painting, into an off-screen bitmap copied in one go, so the grid never flickers.
void Paint(Grid& grid, HDC target);

// The mouse and the keyboard.
TPoint ModelPoint(const Grid& grid, LPARAM position);
// The column whose right border in the header lies under the point, or -1.
int SizingColumnAt(const TStringGrid& model, TPoint p);
void LeftButtonDown(Grid& grid, LPARAM position);
void MouseMove(Grid& grid, WPARAM keys, LPARAM position);
void MouseUp(Grid& grid, TMouseButton button, WPARAM keys, LPARAM position);
void Wheel(Grid& grid, int delta);
// True when the key moved the current cell.
bool KeyDown(Grid& grid, WPARAM key);
// A key the grid does not move by, for the form's handler; true when it took the key.
bool OtherKey(Grid& grid, WPARAM key, LPARAM keyData);

// Assistive tools.
GridLook LookNow(Grid& grid);
// Raises the WinEvents of what changed since the last were raised (EVENT_OBJECT_STATECHANGE and the like).
void RaiseWinEvents(Grid& grid);
// Posts kRaiseGridWinEvents: RaiseWinEvents runs once the handler that changed the model has returned.
void PostWinEvents(Grid& grid, bool resized);
// As the mouse clicks: a left press makes the cell the current one, the release runs the handler.
void ClickCell(Grid& grid, TPoint at);
LRESULT AnswerObjectRequest(Grid& grid, WPARAM wParam, LPARAM lParam);

}  // namespace kavel::win32::stringgrid
