#include "ui/win32/controls/Painting.h"

#include <algorithm>

#include "ui/win32/gdi/SelectedObject.h"

namespace kavel::win32 {

COLORREF TextColour(const TControl& control, int systemColour, bool highContrast) {
  const TColor& colour = control.Font.Color;
  return colour == clDefault || highContrast ? ::GetSysColor(systemColour)
                                             : RGB(colour.r, colour.g, colour.b);
}

int MeasureText(HDC dc, HFONT font, const std::wstring& text) {
  const SelectedObject selected(dc, font);
  RECT measured{0, 0, 0, 0};
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
              DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  return measured.right - measured.left;
}

int MeasureInk(HDC dc, HFONT font, const std::wstring& text) {
  if (text.empty()) return 0;
  const int width = MeasureText(dc, font, text);
  const SelectedObject selected(dc, font);
  ABC last{};
  if (!::GetCharABCWidthsW(dc, text.back(), text.back(), &last)) return width;
  return width - std::min(0, last.abcC);
}

void DrawTextOver(HDC dc, HFONT font, COLORREF colour, const std::wstring& text, RECT rect, UINT format) {
  const SelectedObject selected(dc, font);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, colour);
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

bool AnswerColourRequest(const TControl& control, HDC dc, bool highContrast, LRESULT& result) {
  ::SetTextColor(dc, TextColour(control, highContrast ? COLOR_BTNTEXT : COLOR_WINDOWTEXT, highContrast));
  ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
  result = reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
  return true;
}

}  // namespace kavel::win32
