// The real controls of the form's model: one window of the right class and style for each control, the
// tooltips of their hints, and the fonts and pictures at the window's density.
#include "Binding.h"

#include "BindingSupport.h"
#include "StringGridControl.h"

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
  windows_.assign(controls.size(), nullptr);
  for (int i = 0; i < static_cast<int>(controls.size()); ++i) index_[controls[i]] = i;
  for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
    if (controls[i] == &form_) continue;
    windows_[i] = CreateControl(*controls[i], kFirstId + i);
    if (windows_[i] == nullptr)
      throw SystemError(L"Cannot create the control " + controls[i]->Name(), ::GetLastError());
  }
  // A control described later lies above the ones before it, as in the form's description: the pages over
  // the page control, the links over the summaries, the busy panel over the group boxes.
  for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
    if (windows_[i] != nullptr)
      ::SetWindowPos(windows_[i], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

HWND Binding::CreateControl(TControl& control, int id) {
  HWND parent = window_;
  if (TControl* owner = control.Parent();
      owner != nullptr && owner != &form_ && control.Kind() != ControlKind::TabSheet) {
    parent = windows_[IndexOf(*owner)];
  }
  const DWORD common = WS_CHILD | WS_CLIPSIBLINGS | (control.Visible ? WS_VISIBLE : 0u) |
                       (control.Enabled ? 0u : static_cast<DWORD>(WS_DISABLED));
  const auto make = [&](DWORD exStyle, const wchar_t* className, const std::wstring& text, DWORD style) {
    return ::CreateWindowExW(exStyle, className, text.c_str(), common | style, 0, 0, 0, 0, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, this);
  };

  switch (control.Kind()) {
    case ControlKind::Label: {
      // Drawn by the binding: the model's font colour, alignment and wrapping; the text stays the window's.
      const auto& label = static_cast<TLabel&>(control);
      HWND window = make(0, L"STATIC", label.Caption, SS_OWNERDRAW | (label.IsLink ? SS_NOTIFY : 0u));
      if (window != nullptr && label.IsLink) Subclass(window);
      return window;
    }
    case ControlKind::Edit: {
      auto& edit = static_cast<TEdit&>(control);
      HWND window = make(WS_EX_CLIENTEDGE, L"EDIT", edit.Text,
                         WS_TABSTOP | ES_AUTOHSCROLL | (edit.PasswordChar != 0 ? ES_PASSWORD : 0u));
      if (window != nullptr && edit.PasswordChar != 0)
        ::SendMessageW(window, EM_SETPASSWORDCHAR, static_cast<WPARAM>(edit.PasswordChar), 0);
      return window;
    }
    case ControlKind::Button:
    case ControlKind::BitBtn:
      // Drawn by the binding: the picture, and the caption in the model's font colour.
      return make(0, L"BUTTON", static_cast<TButton&>(control).Caption, WS_TABSTOP | BS_OWNERDRAW);
    case ControlKind::StatusBar: {
      HWND window = make(0, STATUSCLASSNAMEW, L"", CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER);
      if (window != nullptr) {
        ::SendMessageW(window, SB_SIMPLE, TRUE, 0);
        MirrorStatusText(window);
        // Painted by the binding, so that the line takes the model's font colour and stays readable
        // through SB_GETTEXT.
        Subclass(window);
      }
      return window;
    }
    case ControlKind::Panel:
      return make(0, kPanelClass, static_cast<TPanel&>(control).Caption, 0);
    case ControlKind::GroupBox: {
      HWND window =
          make(0, L"BUTTON", static_cast<TGroupBox&>(control).Caption, BS_GROUPBOX | WS_CLIPCHILDREN);
      // Its labels ask it for their colours: the binding answers.
      if (window != nullptr) Subclass(window);
      return window;
    }
    case ControlKind::PageControl: {
      auto& pages = static_cast<TPageControl&>(control);
      HWND window = make(0, WC_TABCONTROLW, L"", WS_TABSTOP);
      if (window == nullptr) return nullptr;
      for (int i = 0; i < static_cast<int>(pages.Pages.size()); ++i)
        SendTabCaption(window, TCM_INSERTITEMW, i, pages.Pages[i]->Caption);
      ::SendMessageW(window, TCM_SETCURSEL, pages.ActivePageIndex, 0);
      return window;
    }
    case ControlKind::TabSheet:
      // A sibling of the page control above its display area; only the active page is shown.
      return ::CreateWindowExW(0, kPageClass, static_cast<TTabSheet&>(control).Caption.get().c_str(),
                               WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0, window_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, this);
    case ControlKind::ComboBox:
      return make(0, WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST);
    case ControlKind::StringGrid: {
      auto& grid = static_cast<TStringGrid&>(control);
      HWND window = StringGridControl::Create(parent, id, grid, GridEvents(grid), font_.Get(), dpi_);
      if (window != nullptr) {
        if (!control.Visible) ::ShowWindow(window, SW_HIDE);
        if (!control.Enabled) ::EnableWindow(window, FALSE);
      }
      return window;
    }
    case ControlKind::Form:
      break;
  }
  return nullptr;
}

void Binding::Subclass(HWND window) {
  ::SetWindowSubclass(window, &Binding::SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

void Binding::CreateTooltips() {
  tooltip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
  if (tooltip_ == nullptr) return;
  ::SendMessageW(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  const auto& controls = form_.Model().controls;
  for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
    if (controls[i]->Hint.empty() || windows_[i] == nullptr) continue;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = ::GetParent(windows_[i]);
    tool.lpszText = const_cast<wchar_t*>(controls[i]->Hint.c_str());
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.uId = reinterpret_cast<UINT_PTR>(windows_[i]);
    ::SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // A disabled button gets no mouse messages; its place on the parent shows the hint then.
    TTTOOLINFOW place = ToolOverPlace(windows_[i], i);
    place.lpszText = tool.lpszText;
    ::SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&place));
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

void Binding::SetFonts() {
  const auto& controls = form_.Model().controls;
  for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
    if (windows_[i] == nullptr) continue;
    if (controls[i]->Kind() == ControlKind::StringGrid) {
      StringGridControl::SetDpi(windows_[i], dpi_, font_.Get());
      continue;
    }
    ::SendMessageW(windows_[i], WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(*controls[i])), TRUE);
  }
  if (tooltip_ != nullptr) ::SendMessageW(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
}

HFONT Binding::FontOf(const TControl& control) const {
  const bool link = control.Kind() == ControlKind::Label && static_cast<const TLabel&>(control).IsLink;
  return link ? linkFont_.Get() : font_.Get();
}

}  // namespace kavel::win32
