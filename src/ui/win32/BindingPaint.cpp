// What the binding draws itself, so that texts take the model's colours: the buttons with their pictures,
// the labels, the busy panel and the status line.
#include "Binding.h"

#include <uxtheme.h>
#include <vsstyle.h>

#include "BindingSupport.h"
#include "SelectedObject.h"

namespace kavel::win32 {

namespace {

// A length at 96 dots per inch; DrawButton scales it, so that it becomes 6 pixels at 144.
constexpr int kGlyphSpacing = 4;  // between a button's glyph and its caption

// Knows nothing of clDefault, which TextColour has to resolve before it comes here.
COLORREF ToColorRef(const TColor& colour) {
  return RGB(colour.r, colour.g, colour.b);
}

// The width of one line of text in the font.
int MeasureText(HDC dc, HFONT font, const std::wstring& text) {
  const SelectedObject selected(dc, font);
  // With DT_CALCRECT, DrawTextW writes the text's extent into this rectangle and draws nothing.
  // DT_NOPREFIX counts an ampersand as a plain character, as the drawing does, so that both widths
  // agree.
  RECT measured{0, 0, 0, 0};
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
              DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  return measured.right - measured.left;
}

// Text in the font and colour over what is already painted.
void DrawTextOver(HDC dc, HFONT font, COLORREF colour, const std::wstring& text, RECT rect, UINT format) {
  const SelectedObject selected(dc, font);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, colour);
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

}  // namespace

// The caller names the system colour that suits its surface, used when the model leaves clDefault.
// It is asked for at each paint, so a changed colour scheme shows with the next one.
COLORREF Binding::TextColour(const TControl& control, int systemDefault) const {
  const TColor& colour = control.Font.Color;
  return colour == clDefault ? ::GetSysColor(systemDefault) : ToColorRef(colour);
}

// The result points into glyphs_ and stays the binding's; null means a control without a picture.
// The check of the kind comes first because it guards the cast to TButton.
const Glyph* Binding::GlyphOf(const TControl& control) const {
  if (control.Kind() != ControlKind::Button && control.Kind() != ControlKind::BitBtn) return nullptr;
  const auto& button = static_cast<const TButton&>(control);
  const auto glyph = [this](GlyphKind kind) { return &glyphs_[static_cast<size_t>(kind)]; };
  switch (button.Glyph) {
    case TGlyph::Connect:
      return glyph(GlyphKind::Connect);
    case TGlyph::ToDatabase:
      return glyph(GlyphKind::ToDatabase);
    case TGlyph::ToFile:
      return glyph(GlyphKind::ToFile);
    case TGlyph::FromFile:
      return glyph(GlyphKind::FromFile);
    case TGlyph::Reload:
      return glyph(GlyphKind::Reload);
    // Without a named glyph the ImageIndex decides: 0, 1 and 2 are added to ClearFolders, so
    // GlyphKind must keep those three in a row and in this order. An index of -1 or 3 gives no
    // glyph.
    case TGlyph::None:
      break;
  }
  // ImageList1: the bin, the circling arrows, the export.
  if (button.ImageIndex >= 0 && button.ImageIndex < 3)
    return glyph(static_cast<GlyphKind>(static_cast<int>(GlyphKind::ClearFolders) + button.ImageIndex));
  return nullptr;
}

// Measures the model's caption, not the window's text; 0 also when no device context can be had.
int Binding::TextWidth(const TLabel& label, HWND window) const {
  HDC dc = ::GetDC(window);
  if (dc == nullptr) return 0;
  const int width = MeasureText(dc, FontOf(label), label.Caption);
  ::ReleaseDC(window, dc);
  return width;
}

void Binding::DrawLabel(const TControl& control, const DRAWITEMSTRUCT& item) {
  if (control.Kind() != ControlKind::Label) return;
  const auto& label = static_cast<const TLabel&>(control);
  // Opaque, so that a label laid over another one hides what lies beneath it.
  ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
  // No vertical flag is set, so the text starts at the top of its place, wrapped or not.
  UINT format = DT_NOPREFIX | (label.WordWrap ? DT_WORDBREAK : DT_SINGLELINE);
  format |= label.Alignment == TAlignment::taRightJustify ? DT_RIGHT : DT_LEFT;
  DrawTextOver(item.hDC, FontOf(label), TextColour(label, COLOR_WINDOWTEXT), WindowText(item.hwndItem),
               item.rcItem, format);
}

// Paints from back to front: the face, the glyph with the caption, then the focus rectangle. The
// control must be a TButton, since its Margin is read through an unchecked cast.
void Binding::DrawButton(const TControl& control, const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT rect = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;

  RECT content = rect;
  if (HTHEME theme = ::OpenThemeData(item.hwndItem, L"BUTTON"); theme != nullptr) {
    // The order decides between states that hold together: a disabled button never looks pressed,
    // and a pressed one shows that rather than its focus.
    const int state = disabled ? PBS_DISABLED : pressed ? PBS_PRESSED : focused ? PBS_DEFAULTED : PBS_NORMAL;
    ::DrawThemeParentBackground(item.hwndItem, dc, &rect);
    ::DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &rect, nullptr);
    ::GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, state, &rect, &content);
    ::CloseThemeData(theme);
  } else {
    ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0u));
    ::InflateRect(&content, -Scale(2, dpi_), -Scale(2, dpi_));
  }
  // Moves the content only after both branches have settled it, so that glyph and caption shift
  // together while the frame stays.
  if (pressed) ::OffsetRect(&content, 1, 1);

  const std::wstring caption = WindowText(item.hwndItem);
  const int textWidth = MeasureText(dc, font_.Get(), caption);
  const Glyph* glyph = GlyphOf(control);
  const int glyphSize = glyph != nullptr ? glyph->Size() : 0;
  // The gap needs both a glyph and a caption; otherwise it would push a lone glyph off the centre.
  const int spacing = glyph != nullptr && !caption.empty() ? Scale(kGlyphSpacing, dpi_) : 0;
  // A negative margin centres. In a content 100 wide at 96 dots per inch, a glyph of 16, a gap of
  // 4 and a text of 40 start at 20 and the caption at 40; with a margin of 4 they start at 4 and
  // 24.
  const int margin = static_cast<const TButton&>(control).Margin;

  // Glyph on the left of the caption: both centred together, or the glyph at the margin and the caption
  // after it.
  int x = margin >= 0 ? content.left + Scale(margin, dpi_)
                      : content.left + (content.right - content.left - glyphSize - spacing - textWidth) / 2;
  const int middle = (content.top + content.bottom) / 2;
  if (glyph != nullptr) {
    glyph->Draw(dc, x, middle - glyphSize / 2, !disabled);
    x += glyphSize + spacing;
  }
  const RECT text{x, content.top, x + textWidth, content.bottom};
  // The rectangle is just as wide as the measured text, so DT_NOCLIP keeps strokes that reach past
  // it. DT_VCENTER works only together with DT_SINGLELINE.
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP;
  if (disabled) {
    // Engraved, as the system shows a disabled caption.
    RECT light = text;
    ::OffsetRect(&light, 1, 1);
    // The light copy goes first, one pixel down and right, so that the dark one covers it where
    // they overlap. The model's colour is not used here.
    DrawTextOver(dc, font_.Get(), ::GetSysColor(COLOR_BTNHIGHLIGHT), caption, light, format);
    DrawTextOver(dc, font_.Get(), ::GetSysColor(COLOR_BTNSHADOW), caption, text, format);
  } else {
    DrawTextOver(dc, font_.Get(), TextColour(control, COLOR_BTNTEXT), caption, text, format);
  }

  // Measured from the whole button, not from the content, so it stays put while the button is
  // pressed.
  if (focused && (item.itemState & ODS_NOFOCUSRECT) == 0) {
    RECT focus = rect;
    ::InflateRect(&focus, -Scale(4, dpi_), -Scale(4, dpi_));
    ::DrawFocusRect(dc, &focus);
  }
}

void Binding::PaintPanel(HWND panel, HDC dc) {
  RECT rect{};
  ::GetClientRect(panel, &rect);
  ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
  // A raised outer bevel with a lowered one inside it.
  ::DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
  ::InflateRect(&rect, -1, -1);
  ::DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
  // A window without a control still gets its text, in the system's colour.
  const TControl* control = ControlOf(panel);
  DrawTextOver(dc, font_.Get(),
               control != nullptr ? TextColour(*control, COLOR_BTNTEXT) : ::GetSysColor(COLOR_BTNTEXT),
               WindowText(panel), rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// Draws statusText_, the copy that MirrorStatusText also hands to the bar. A line too long for the
// bar ends in an ellipsis.
void Binding::PaintStatusBar(HWND bar, HDC dc) {
  RECT rect{};
  ::GetClientRect(bar, &rect);
  ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
  rect.left += Scale(4, dpi_);
  DrawTextOver(dc, font_.Get(), TextColour(form_.StatusBar1, COLOR_BTNTEXT), statusText_, rect,
               DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace kavel::win32
