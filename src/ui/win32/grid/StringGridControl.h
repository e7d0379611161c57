#pragma once
// The profile grid's real window: a cell grid painted by the numbers of the window model's TStringGrid
// (column widths, 18-pixel rows, 1-pixel lines, scroll position), which Windows has no stock control for.
//
// The model is in 96-DPI units. The control scales the model's geometry by dpi / 96 when it paints and
// divides mouse positions back to model units before it asks the model or raises an event, so the
// handlers see the same coordinates as MouseToCell and CellRect use at any display density.
//
// What the user does is written to the model through its setters (SetCurrentCell, SetSelection,
// SetColWidth, SetScrollPosition), which notify the model's observer; the observer answers by calling
// Refresh. The control also keeps the model's View.ClientWidth and View.ClientHeight true on every resize.
// Cells can be read from outside through the messages of StringGridMessages.h, and by assistive tools through
// MSAA (GridAccessible.h): the grid answers WM_GETOBJECT, and raises the WinEvents of its changes
// once the handler that made them has returned. Its window text is its accessible name.
#include <windows.h>

#include <functional>

#include "app/model/StringGrid.h"
#include "ui/win32/controls/ChildWindow.h"

namespace kavel::win32 {

// Forwarded to the form's handlers. Coordinates and rectangles are the model's (96-DPI client units).
// What escapes a callback, or anything else the control does for a message, stops at the control's window
// procedure, which hands it to `escaped`.
struct StringGridEvents {
  // After the control has painted the cell's background and text; the model's View.Canvas is set meanwhile.
  std::function<void(int col, int row, TRect rect, TGridDrawState state)> drawCell;
  // Left, right or middle button released over the grid (or anywhere while the grid holds the capture).
  std::function<void(TMouseButton button, TShiftState shift, int x, int y)> mouseUp;
  std::function<void(TShiftState shift, int x, int y)> mouseMove;
  // A key pressed while the grid has the focus that it does not use to move the current cell; the current
  // cell is in view meanwhile. True when a handler took the key.
  std::function<bool(VirtualKey key, TShiftState shift)> keyDown;
  // Something escaped the handling of a message; called in the handler that caught it, where
  // std::current_exception() is what escaped. The message is answered as done.
  std::function<void()> escaped;
};

// The grid's window as its binder speaks to it, as every control's typed handle (ChildWindow). It does not
// own the window, which its parent destroys.
class StringGridControl : public ChildWindow {
 public:
  static constexpr const wchar_t* kClassName = L"KavelStringGrid";

  using ChildWindow::ChildWindow;

  // Once per process, before the first Create.
  static void Register(HINSTANCE instance);

  // A child window (WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CLIENTEDGE) at the place given in physical
  // pixels of its parent, by default of zero size, to be placed with SetWindowPos or MoveWindow. The model
  // must outlive the window; the window does not own the font, and is destroyed with its parent. The handle
  // is empty when the window cannot be created.
  static StringGridControl Create(HWND parent, int id, TStringGrid& model, StringGridEvents events,
                                  HFONT font, UINT dpi, const RECT& place = {});

  // The model changed (cells, size, widths, current cell, scroll position): re-read it and repaint. resized:
  // the model's size was set, as a load of the rows does, even to the size it had.
  void Refresh(bool resized = false) const;

  // The window moved to a display of another density; font is the control's font at that density.
  void SetDpi(UINT dpi, HFONT font) const;

  // Under high contrast the lines and the header take the system's colors, as the cells always do.
  void SetHighContrast(bool high) const;
};

}  // namespace kavel::win32
