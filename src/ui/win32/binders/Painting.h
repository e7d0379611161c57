#pragma once
// What the binders draw with: texts in the model's colours (in the system's under high contrast), and windows
// that a binder paints whole.
#include <windows.h>

#include <string>

#include "app/model/Controls.h"
#include "ui/win32/gdi/UiHandles.h"

namespace kavel::win32 {

// The control's font colour; the system's colour of that index (GetSysColor) when the model leaves it at the
// default, and also whatever the model says while the system asks for high contrast.
COLORREF TextColor(const TControl& control, int systemColor, bool highContrast);

// The width of one line of text in the font.
int MeasureText(HDC dc, HFONT font, const std::wstring& text);

// Where the ink of one line of text in the font may end, from where it starts: its width, plus what its last
// glyph hangs beyond it.
int MeasureInk(HDC dc, HFONT font, const std::wstring& text);

// Text in the font and colour over what is already painted.
void DrawTextOver(HDC dc, HFONT font, COLORREF color, const std::wstring& text, RECT rect, UINT format);

// A window that its binder paints whole: nothing is erased beneath it, and a request to print it paints as
// WM_PAINT does. True when the message was one of those.
template <class Paint>
bool PaintedWhole(HWND window, UINT message, WPARAM wParam, Paint&& paint, LRESULT& result) {
  switch (message) {
    case WM_ERASEBKGND:
      result = 1;
      return true;
    case WM_PAINT: {
      const PaintDc dc(window);
      paint(dc.Get());
      result = 0;
      return true;
    }
    case WM_PRINTCLIENT:
      paint(reinterpret_cast<HDC>(wParam));
      result = 0;
      return true;
    default:
      return false;
  }
}

// The answer to a static control's colour request (WM_CTLCOLORSTATIC): the control's text colour on the face
// colour of the window.
bool AnswerColorRequest(const TControl& control, HDC dc, bool highContrast, LRESULT& result);

}  // namespace kavel::win32
