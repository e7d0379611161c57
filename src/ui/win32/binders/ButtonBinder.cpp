// A push button or a glyph button, drawn by its binder: the picture, and the caption in the model's font
// colour. A click runs OnClick.
#include "ui/win32/binders/MakeBinder.h"

#include <uxtheme.h>
#include <vsstyle.h>

#include <iterator>

#include "app/model/DataComponents.h"
#include "ui/win32/binders/Painting.h"
#include "ui/win32/display/Dpi.h"
#include "ui/win32/gdi/UiHandles.h"

namespace kavel::win32 {

namespace {

constexpr int kGlyphSpacing = 4;  // between a button's glyph and its caption

// The pictures of ImageList1, by their index: the bin, the circling arrows, the export.
constexpr GlyphKind kImageListPictures[] = {GlyphKind::ClearFolders, GlyphKind::RestartServices,
                                            GlyphKind::ExportReplica};
static_assert(std::size(kImageListPictures) == TImageList::Count, "one picture per image of the list");

class ButtonBinder final : public BinderFor<TButton> {
 public:
  using BinderFor::BinderFor;

  void Command(int code) override {
    if (code == BN_CLICKED && model_.OnClick) Host().Dispatch([&] { model_.OnClick(&model_); });
  }

  bool Draw(const DRAWITEMSTRUCT& item) override;

 protected:
  HWND Make(const RECT& place) override {
    return MakeWindow(0, L"BUTTON", model_.Caption, WS_TABSTOP | BS_OWNERDRAW, place);
  }

 private:
  const Glyph* Picture() const;
};

const Glyph* ButtonBinder::Picture() const {
  const auto glyph = [this](GlyphKind kind) { return &Host().GlyphOf(kind); };
  switch (model_.Glyph) {
    case ButtonGlyph::Connect:
      return glyph(GlyphKind::Connect);
    case ButtonGlyph::ToDatabase:
      return glyph(GlyphKind::ToDatabase);
    case ButtonGlyph::ToFile:
      return glyph(GlyphKind::ToFile);
    case ButtonGlyph::FromFile:
      return glyph(GlyphKind::FromFile);
    case ButtonGlyph::Reload:
      return glyph(GlyphKind::Reload);
    case ButtonGlyph::None:
      break;
  }
  if (model_.ImageIndex >= 0 && model_.ImageIndex < TImageList::Count)
    return glyph(kImageListPictures[static_cast<size_t>(model_.ImageIndex)]);
  return nullptr;
}

bool ButtonBinder::Draw(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT rect = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  const UINT dpi = Host().Dpi();
  const bool highContrast = Host().HighContrast();
  HFONT font = Host().TextFont();

  // Under high contrast the classic button, which the system draws in its own colours.
  RECT content = rect;
  const ThemeHandle theme(highContrast ? nullptr : ::OpenThemeData(item.hwndItem, L"BUTTON"));
  if (theme) {
    const int state = disabled ? PBS_DISABLED : pressed ? PBS_PRESSED : focused ? PBS_DEFAULTED : PBS_NORMAL;
    ::DrawThemeParentBackground(item.hwndItem, dc, &rect);
    ::DrawThemeBackground(theme.Get(), dc, BP_PUSHBUTTON, state, &rect, nullptr);
    ::GetThemeBackgroundContentRect(theme.Get(), dc, BP_PUSHBUTTON, state, &rect, &content);
  } else {
    ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0u));
    ::InflateRect(&content, -Scale(2, dpi), -Scale(2, dpi));
  }
  if (pressed) ::OffsetRect(&content, 1, 1);

  const std::wstring caption = Real().Text();
  const int textWidth = MeasureText(dc, font, caption);
  const Glyph* glyph = Picture();
  const int glyphSize = glyph != nullptr ? glyph->Size() : 0;
  const int spacing = glyph != nullptr && !caption.empty() ? Scale(kGlyphSpacing, dpi) : 0;
  const int margin = model_.Margin;

  // Glyph on the left of the caption: both centred together, or the glyph at the margin and the caption
  // after it.
  int x = margin >= 0 ? content.left + Scale(margin, dpi)
                      : content.left + (content.right - content.left - glyphSize - spacing - textWidth) / 2;
  const int middle = (content.top + content.bottom) / 2;
  if (glyph != nullptr) {
    glyph->Draw(dc, x, middle - glyphSize / 2, !disabled);
    x += glyphSize + spacing;
  }
  const RECT text{x, content.top, x + textWidth, content.bottom};
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP;
  if (disabled && highContrast) {
    DrawTextOver(dc, font, ::GetSysColor(COLOR_GRAYTEXT), caption, text, format);
  } else if (disabled) {
    // Engraved, as the system shows a disabled caption.
    RECT light = text;
    ::OffsetRect(&light, 1, 1);
    DrawTextOver(dc, font, ::GetSysColor(COLOR_BTNHIGHLIGHT), caption, light, format);
    DrawTextOver(dc, font, ::GetSysColor(COLOR_BTNSHADOW), caption, text, format);
  } else {
    DrawTextOver(dc, font, TextColor(model_, COLOR_BTNTEXT, highContrast), caption, text, format);
  }

  if (focused && (item.itemState & ODS_NOFOCUSRECT) == 0) {
    RECT focus = rect;
    ::InflateRect(&focus, -Scale(4, dpi), -Scale(4, dpi));
    ::DrawFocusRect(dc, &focus);
  }
  return true;
}

}  // namespace

std::unique_ptr<ControlBinder> Bind(BinderHost& host, TButton& button) {
  return std::make_unique<ButtonBinder>(host, button);
}

}  // namespace kavel::win32
