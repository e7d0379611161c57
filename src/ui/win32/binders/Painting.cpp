#include "ui/win32/binders/Painting.h"

#include <algorithm>

#include "ui/win32/gdi/SelectedObject.h"

namespace kavel::win32 {

COLORREF TextColor(const TControl& control, int systemColor, bool highContrast) {
  const TColor& color = control.Font.Color;
  return color == clDefault || highContrast ? ::GetSysColor(systemColor) : RGB(color.r, color.g, color.b);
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
  // A negative abcC is overhang: width 40 with abcC -3 gives 43, while abcC 2 leaves 40.
  ABC last{};
  // The call fails for fonts that are not TrueType; the plain width then stands.
  if (!::GetCharABCWidthsW(dc, text.back(), text.back(), &last)) return width;
  return width - std::min(0, last.abcC);
}

void DrawTextOver(HDC dc, HFONT font, COLORREF color, const std::wstring& text, RECT rect, UINT format) {
  const SelectedObject selected(dc, font);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, color);
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

bool AnswerColorRequest(const TControl& control, HDC dc, bool highContrast, LRESULT& result) {
  ::SetTextColor(dc, TextColor(control, highContrast ? COLOR_BTNTEXT : COLOR_WINDOWTEXT, highContrast));
  ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
  result = reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
  return true;
}

}  // namespace kavel::win32
