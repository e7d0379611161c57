// The real controls of the form's model: a binder of its kind for each control and the window it makes, the
// tooltips of their hints, the fonts and pictures at the window's density, and the system's colours.
#include <windows.h>

#include <commctrl.h>

#include "Binding.h"
#include "BindingSupport.h"
#include "binders/ControlMessages.h"

namespace kavel::win32 {

namespace {

FontHandle MakeFont(UINT dpi, bool underline) {
  return FontHandle(::CreateFontW(FontHeight(dpi), 0, 0, 0, FW_NORMAL, FALSE, underline ? TRUE : FALSE, FALSE,
                                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_DONTCARE, L"Tahoma"));
}

}  // namespace

void Binding::CreateControls() {
  const auto& controls = form_.Model().controls;
  binders_.clear();
  binders_.resize(controls.size());
  for (int i = 0; i < static_cast<int>(controls.size()); ++i) index_[controls[i]] = i;
  for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
    binders_[i] = MakeBinder(*this, *controls[i]);
    if (binders_[i] != nullptr && binders_[i]->Create(kFirstId + i) == nullptr)
      throw SystemError(L"Cannot create the control " + controls[i]->Name(), ::GetLastError());
  }
  // A control described later lies above the ones before it, as in the form's description: the pages over
  // the page control, the links over the summaries, the busy panel over the group boxes.
  for (const auto& binder : binders_) {
    if (binder != nullptr)
      ::SetWindowPos(binder->Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void Binding::Subclass(HWND window) {
  ::SetWindowSubclass(window, &Binding::SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

void Binding::CreateTooltips() {
  tooltip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
  if (tooltip_ == nullptr) return;
  SetTooltipFont(tooltip_, font_.Get());
  for (int i = 0; i < static_cast<int>(binders_.size()); ++i) {
    const ControlBinder* binder = binders_[i].get();
    if (binder == nullptr || binder->Control().Hint.empty()) continue;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = ::GetParent(binder->Window());
    tool.lpszText = const_cast<wchar_t*>(binder->Control().Hint.c_str());
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.uId = reinterpret_cast<UINT_PTR>(binder->Window());
    AddTool(tooltip_, tool);
    // A disabled button gets no mouse messages; its place on the parent shows the hint then.
    TTTOOLINFOW place = ToolOverPlace(binder->Window(), kFirstId + i);
    place.lpszText = tool.lpszText;
    AddTool(tooltip_, place);
  }
}

// The fonts and the buttons' pictures at the window's density. A font it replaces is deleted at once: while
// controls still use the old fonts, move them aside first.
void Binding::MakeFontsAndGlyphs() {
  for (int i = 0; i < static_cast<int>(glyphs_.size()); ++i)
    glyphs_[i] = Glyph(static_cast<GlyphKind>(i), Scale(16, dpi_));
  font_ = MakeFont(dpi_, false);
  linkFont_ = MakeFont(dpi_, true);
}

void Binding::ApplyFonts() {
  for (const auto& binder : binders_) {
    if (binder != nullptr && binder->Window() != nullptr) binder->ApplyFont();
  }
  if (tooltip_ != nullptr) SetTooltipFont(tooltip_, font_.Get());
}

void Binding::ColoursChanged() {
  highContrast_ = contrast_.High();
  for (const auto& binder : binders_) {
    if (binder == nullptr || binder->Window() == nullptr) continue;
    binder->ColoursChanged();
    // The common controls hear of the system's colours only from their parent.
    ::SendMessageW(binder->Window(), WM_SYSCOLORCHANGE, 0, 0);
  }
  if (tooltip_ != nullptr) ::SendMessageW(tooltip_, WM_SYSCOLORCHANGE, 0, 0);
  ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

}  // namespace kavel::win32
