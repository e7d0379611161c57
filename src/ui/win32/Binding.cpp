#include "Binding.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vsstyle.h>
#include <windowsx.h>

#include <cwchar>
#include <stdexcept>

#include "StringGridControl.h"

namespace kavel::win32 {

namespace {

constexpr wchar_t kPageClass[] = L"KavelPage";
constexpr wchar_t kPanelClass[] = L"KavelPanel";

constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_APPWINDOW;

// Posted to the main window: a pick in the drop-down, opening the drop-down's list, the agreed close.
constexpr UINT kPickMessage = WM_APP + 1;
constexpr UINT kDropMessage = WM_APP + 2;
constexpr UINT kDestroyMessage = WM_APP + 3;

constexpr int kFirstId = 100;
constexpr int kComboListHeight = 160;  // the opened list below the drop-down's field, in layout pixels
constexpr int kGlyphSpacing = 4;       // between a button's glyph and its caption

COLORREF ToColorRef(const TColor& colour) {
  return RGB(colour.r, colour.g, colour.b);
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

FontHandle MakeFont(UINT dpi, bool underline) {
  return FontHandle(::CreateFontW(FontHeight(dpi), 0, 0, 0, FW_NORMAL, FALSE, underline ? TRUE : FALSE, FALSE,
                                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_DONTCARE, L"Tahoma"));
}

void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, UINT style) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (::GetClassInfoExW(instance, name, &existing)) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = style;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = name;
  if (std::wcscmp(name, Binding::kWindowClass) == 0) {
    wc.hIcon =
        static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    wc.hIconSm =
        static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                        ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
  }
  if (!::RegisterClassExW(&wc)) throw std::runtime_error("window class");
}

TShiftState ShiftOf(WPARAM keys) {
  TShiftState shift = 0;
  if (keys & MK_SHIFT) shift |= ssShift;
  if (keys & MK_CONTROL) shift |= ssCtrl;
  if (keys & MK_LBUTTON) shift |= ssLeft;
  if (keys & MK_RBUTTON) shift |= ssRight;
  if (keys & MK_MBUTTON) shift |= ssMiddle;
  if (::GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

}  // namespace

template <class Handler>
bool Binding::Dispatch(Handler&& handler) {
  ++depth_;
  bool ok = true;
  try {
    handler();
  } catch (...) {
    ok = false;
    try {
      application_.ShowException(std::current_exception());
    } catch (...) {
      // Nothing more can be shown; the loop goes on.
    }
  }
  --depth_;
  if (depth_ == 0 && closeAgreed_) FinishClose();
  return ok;
}

Binding::Binding(TApplication& application, TForm1& form, Win32Toolkit& toolkit)
    : application_(application), form_(form), toolkit_(toolkit), instance_(::GetModuleHandleW(nullptr)) {
  RegisterWindowClass(instance_, kWindowClass, &Binding::WindowProc, 0);
  RegisterWindowClass(instance_, kPageClass, &Binding::WindowProc, 0);
  RegisterWindowClass(instance_, kPanelClass, &Binding::WindowProc, CS_HREDRAW | CS_VREDRAW);
  StringGridControl::Register(instance_);

  ::CreateWindowExW(kFormExStyle, kWindowClass, form_.Caption.get().c_str(), kFormStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance_, this);
  if (window_ == nullptr) throw std::runtime_error("main window");
  dpi_ = ::GetDpiForWindow(window_);

  // The model's outer size is the real frame's, so that the created event centres the window by it.
  RECT outer{0, 0, Scale(form_.ClientWidth, dpi_), Scale(form_.ClientHeight, dpi_)};
  ::AdjustWindowRectExForDpi(&outer, kFormStyle, FALSE, kFormExStyle, dpi_);
  ::SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT placed{};
  ::GetWindowRect(window_, &placed);
  form_.Left.SetQuietly(placed.left);
  form_.Top.SetQuietly(placed.top);
  form_.Width.SetQuietly(placed.right - placed.left);
  form_.Height.SetQuietly(placed.bottom - placed.top);

  for (int i = 0; i < static_cast<int>(glyphs_.size()); ++i)
    glyphs_[i] = Glyph(static_cast<GlyphKind>(i), Scale(16, dpi_));
  font_ = MakeFont(dpi_, false);
  linkFont_ = MakeFont(dpi_, true);

  CreateControls();
  SetFonts();
  Layout();
  CreateTooltips();
  ShowActivePage();

  form_.Model().observer = this;
  toolkit_.SetMainWindow(window_, this);
}

Binding::~Binding() {
  if (form_.Model().observer == this) form_.Model().observer = nullptr;
  if (window_ != nullptr) {
    quitOnDestroy_ = false;
    ::DestroyWindow(window_);
  }
}

HWND Binding::WindowOf(const TControl& control) const {
  if (&control == &form_) return window_;
  const int index = IndexOf(control);
  return index < 0 ? nullptr : windows_[index];
}

int Binding::IndexOf(const TControl& control) const {
  const auto found = index_.find(&control);
  return found == index_.end() ? -1 : found->second;
}

TControl* Binding::ControlOf(HWND window) const {
  if (window == nullptr) return nullptr;
  const int index = ::GetDlgCtrlID(window) - kFirstId;
  if (index < 0 || index >= static_cast<int>(windows_.size()) || windows_[index] != window) return nullptr;
  return form_.Model().controls[index];
}

// ---------------------------------------------------------------------------------------------------------
// Building the controls

void Binding::CreateControls() {
  const auto& controls = form_.Model().controls;
  windows_.assign(controls.size(), nullptr);
  for (int i = 0; i < static_cast<int>(controls.size()); ++i) index_[controls[i]] = i;
  for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
    if (controls[i] == &form_) continue;
    windows_[i] = CreateControl(*controls[i], kFirstId + i);
    if (windows_[i] == nullptr) throw std::runtime_error("control");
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
      if (window != nullptr && label.IsLink)
        ::SetWindowSubclass(window, &Binding::SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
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
        statusText_ = static_cast<TStatusBar&>(control).SimpleText;
        ::SendMessageW(window, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(statusText_.c_str()));
        // Painted by the binding, so that the line takes the model's font colour and stays readable
        // through SB_GETTEXT.
        ::SetWindowSubclass(window, &Binding::SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
      }
      return window;
    }
    case ControlKind::Panel:
      return make(0, kPanelClass, static_cast<TPanel&>(control).Caption, 0);
    case ControlKind::GroupBox: {
      HWND window =
          make(0, L"BUTTON", static_cast<TGroupBox&>(control).Caption, BS_GROUPBOX | WS_CLIPCHILDREN);
      // Its labels ask it for their colours: the binding answers.
      if (window != nullptr)
        ::SetWindowSubclass(window, &Binding::SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
      return window;
    }
    case ControlKind::PageControl: {
      auto& pages = static_cast<TPageControl&>(control);
      HWND window = make(0, WC_TABCONTROLW, L"", WS_TABSTOP);
      if (window == nullptr) return nullptr;
      for (int i = 0; i < static_cast<int>(pages.Pages.size()); ++i) {
        std::wstring caption = pages.Pages[i]->Caption;
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        ::SendMessageW(window, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
      }
      ::SendMessageW(window, TCM_SETCURSEL, pages.ActivePageIndex, 0);
      return window;
    }
    case ControlKind::TabSheet: {
      // A sibling of the page control above its display area; only the active page is shown.
      HWND window = ::CreateWindowExW(0, kPageClass, static_cast<TTabSheet&>(control).Caption.get().c_str(),
                                      WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0, window_,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, this);
      return window;
    }
    case ControlKind::ComboBox:
      return make(0, WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST);
    case ControlKind::StringGrid: {
      auto& grid = static_cast<TStringGrid&>(control);
      StringGridEvents events;
      events.drawCell = [this, &grid](int col, int row, TRect rect, TGridDrawState state) {
        if (Accepting()) Dispatch([&] { form_.StringGrid1DrawCell(&grid, col, row, rect, state); });
      };
      events.mouseUp = [this, &grid](TMouseButton button, TShiftState shift, int x, int y) {
        if (Accepting()) Dispatch([&] { form_.StringGrid1MouseUp(&grid, button, shift, x, y); });
      };
      events.mouseMove = [this, &grid](TShiftState shift, int x, int y) {
        if (Accepting()) Dispatch([&] { form_.StringGrid1MouseMove(&grid, shift, x, y); });
      };
      HWND window = StringGridControl::Create(parent, id, grid, std::move(events), font_.Get(), dpi_);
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
    tool.uFlags = TTF_SUBCLASS;
    tool.uId = static_cast<UINT_PTR>(kFirstId + i);
    ::GetWindowRect(windows_[i], &tool.rect);
    ::MapWindowPoints(nullptr, tool.hwnd, reinterpret_cast<POINT*>(&tool.rect), 2);
    ::SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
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

// ---------------------------------------------------------------------------------------------------------
// Places

RECT Binding::PageRect() const {
  RECT rect{};
  HWND tabs = WindowOf(form_.PageControl1);
  ::GetWindowRect(tabs, &rect);
  ::MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&rect), 2);
  ::SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
  return rect;
}

void Binding::Layout() {
  const auto& controls = form_.Model().controls;
  // The page control first: the pages take their place from its display area.
  Place(form_.PageControl1);
  for (TControl* control : controls) {
    if (control != &form_ && control != &form_.PageControl1) Place(*control);
  }
}

void Binding::Place(TControl& control) {
  HWND window = WindowOf(control);
  if (window == nullptr || window == window_) return;
  RECT rect{Scale(control.Left, dpi_), Scale(control.Top, dpi_), 0, 0};
  rect.right = rect.left + Scale(control.Width, dpi_);
  rect.bottom = rect.top + Scale(control.Height, dpi_);
  switch (control.Kind()) {
    case ControlKind::TabSheet:
      rect = PageRect();
      break;
    case ControlKind::ComboBox:
      // The height of a drop-down list's window includes its opened list; the field keeps the font's height.
      rect.bottom = rect.top + Scale(control.Height + kComboListHeight, dpi_);
      break;
    case ControlKind::Label: {
      // A one-line label grows with its text, as far as the text needs, away from its aligned edge.
      const auto& label = static_cast<const TLabel&>(control);
      if (label.WordWrap) break;
      const int grow = TextWidth(window, label.Caption) - (rect.right - rect.left);
      if (grow <= 0) break;
      if (label.Alignment == TAlignment::taRightJustify) {
        rect.left -= grow;
      } else {
        rect.right += grow;
      }
      break;
    }
    default:
      break;
  }
  ::SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  if (control.Kind() == ControlKind::StringGrid) UpdateGridOrigin();
  if (control.Kind() == ControlKind::PageControl) {
    for (TTabSheet* page : form_.PageControl1.Pages) Place(*page);
  }
  if (tooltip_ != nullptr && !control.Hint.empty()) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = ::GetParent(window);
    tool.uId = static_cast<UINT_PTR>(kFirstId + IndexOf(control));
    ::GetWindowRect(window, &tool.rect);
    ::MapWindowPoints(nullptr, tool.hwnd, reinterpret_cast<POINT*>(&tool.rect), 2);
    ::SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

// The drop-down is placed over a cell from the grid's client origin in the window, in layout pixels.
void Binding::UpdateGridOrigin() {
  HWND grid = WindowOf(form_.StringGrid1);
  if (grid == nullptr) return;
  POINT origin{0, 0};
  ::MapWindowPoints(grid, window_, &origin, 1);
  form_.StringGrid1.ClientOriginInForm = {Unscale(origin.x, dpi_), Unscale(origin.y, dpi_)};
}

void Binding::ShowActivePage() {
  const TPageControl& pages = form_.PageControl1;
  HWND tabs = WindowOf(pages);
  if (static_cast<int>(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0)) != pages.ActivePageIndex)
    ::SendMessageW(tabs, TCM_SETCURSEL, pages.ActivePageIndex, 0);
  const TTabSheet* active = pages.ActivePage();
  for (TTabSheet* page : pages.Pages) {
    if (page != active) ::ShowWindow(WindowOf(*page), SW_HIDE);
  }
  if (active != nullptr) ::ShowWindow(WindowOf(*active), SW_SHOWNA);
}

void Binding::Show() {
  if (window_ == nullptr) return;
  ::SetWindowPos(window_, nullptr, form_.Left, form_.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::ShowWindow(window_, SW_SHOWNORMAL);
  ::UpdateWindow(window_);
  if (::GetFocus() == nullptr || ::GetFocus() == window_) MoveFocus(false);
}

void Binding::OnDpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  FontHandle font = MakeFont(dpi_, false);
  FontHandle linkFont = MakeFont(dpi_, true);
  std::swap(font_, font);
  std::swap(linkFont_, linkFont);
  SetFonts();  // the old fonts go only after no control uses them any more
  for (int i = 0; i < static_cast<int>(glyphs_.size()); ++i)
    glyphs_[i] = Glyph(static_cast<GlyphKind>(i), Scale(16, dpi_));
  RECT outer{0, 0, Scale(form_.ClientWidth, dpi_), Scale(form_.ClientHeight, dpi_)};
  ::AdjustWindowRectExForDpi(&outer, kFormStyle, FALSE, kFormExStyle, dpi_);
  ::SetWindowPos(window_, nullptr, suggested.left, suggested.top, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
  form_.Width.SetQuietly(outer.right - outer.left);
  form_.Height.SetQuietly(outer.bottom - outer.top);
  Layout();
  ::InvalidateRect(window_, nullptr, TRUE);
}

// ---------------------------------------------------------------------------------------------------------
// The model changed: mirror exactly that aspect

void Binding::Changed(TControl& control, PropId what) {
  if (window_ == nullptr) return;
  if (&control == &form_) {
    if (what == PropId::Caption) ::SetWindowTextW(window_, form_.Caption.get().c_str());
    if (what == PropId::Bounds)
      ::SetWindowPos(window_, nullptr, form_.Left, form_.Top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  HWND window = WindowOf(control);
  if (window == nullptr) return;
  switch (what) {
    case PropId::Caption:
      if (control.Kind() == ControlKind::TabSheet) {
        auto& page = static_cast<TTabSheet&>(control);
        const auto& pages = form_.PageControl1.Pages;
        for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
          if (pages[i] != &page) continue;
          std::wstring caption = page.Caption;
          TCITEMW item{};
          item.mask = TCIF_TEXT;
          item.pszText = caption.data();
          ::SendMessageW(WindowOf(form_.PageControl1), TCM_SETITEMW, i, reinterpret_cast<LPARAM>(&item));
        }
      }
      ::SetWindowTextW(window, static_cast<TCaptioned&>(control).Caption.get().c_str());
      if (control.Kind() == ControlKind::Label) Place(control);
      ::InvalidateRect(window, nullptr, TRUE);
      break;
    case PropId::Text:
      if (control.Kind() == ControlKind::StatusBar) {
        statusText_ = static_cast<TStatusBar&>(control).SimpleText;
        ::SendMessageW(window, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(statusText_.c_str()));
        ::InvalidateRect(window, nullptr, TRUE);
      } else if (control.Kind() == ControlKind::Edit) {
        const std::wstring& text = static_cast<TEdit&>(control).Text;
        if (WindowText(window) != text) ::SetWindowTextW(window, text.c_str());
      }
      break;
    case PropId::Enabled:
      ::EnableWindow(window, control.Enabled ? TRUE : FALSE);
      break;
    case PropId::Visible:
      if (control.Kind() == ControlKind::ComboBox) {
        ApplyComboVisible();
      } else if (control.Kind() != ControlKind::TabSheet) {
        ::ShowWindow(window, control.Visible ? SW_SHOWNA : SW_HIDE);
      }
      break;
    case PropId::FontColor:
      ::InvalidateRect(window, nullptr, TRUE);
      break;
    case PropId::Bounds:
      Place(control);
      break;
    case PropId::Items:
      ApplyComboItems();
      break;
    case PropId::ItemIndex:
      ::SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(form_.cbx1.ItemIndex.get()), 0);
      break;
    case PropId::DroppedDown:
      if (!form_.cbx1.DroppedDown) {
        ::SendMessageW(window, CB_SHOWDROPDOWN, FALSE, 0);
      } else if (::IsWindowVisible(window) && !dropPosted_) {
        dropPosted_ = true;
        ::PostMessageW(window_, kDropMessage, 0, 0);
      }
      break;
    case PropId::Cells:
    case PropId::GridSize:
    case PropId::ColWidths:
    case PropId::CurrentCell:
    case PropId::Scroll:
    case PropId::Repaint:
      if (control.Kind() == ControlKind::StringGrid) StringGridControl::Refresh(window);
      break;
    case PropId::ActivePage:
      ShowActivePage();
      break;
  }
}

void Binding::ApplyComboItems() {
  HWND combo = WindowOf(form_.cbx1);
  ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const std::wstring& item : form_.cbx1.Items.get())
    ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(form_.cbx1.ItemIndex.get()), 0);
}

void Binding::ApplyComboVisible() {
  HWND combo = WindowOf(form_.cbx1);
  if (form_.cbx1.Visible) {
    // Over the pages: the drop-down belongs to the window itself.
    ::SetWindowPos(combo, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (form_.cbx1.DroppedDown && !dropPosted_) {
      // Opened once the event that showed it is over: the list takes the mouse from the control that
      // still holds it now.
      dropPosted_ = true;
      ::PostMessageW(window_, kDropMessage, 0, 0);
    }
    return;
  }
  if (::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) ::SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
  HWND focus = ::GetFocus();
  const bool hadFocus = focus == combo || ::IsChild(combo, focus);
  ::ShowWindow(combo, SW_HIDE);
  if (hadFocus && focusBeforeDrop_ != nullptr && ::IsWindow(focusBeforeDrop_)) ::SetFocus(focusBeforeDrop_);
}

// ---------------------------------------------------------------------------------------------------------
// Events

void Binding::Close(bool endingSession, LRESULT& answer) {
  answer = TRUE;
  if (closeAgreed_) return;
  bool canClose = true;
  const bool written = Dispatch([&] { form_.FormCloseQuery(&form_, canClose); });
  answer = written && canClose ? TRUE : FALSE;
  if (!answer || endingSession) return;
  closeAgreed_ = true;
  if (depth_ == 0) {
    ::DestroyWindow(window_);
  }
  // Otherwise the close came inside a pass over pending messages: the outermost handler is still running
  // and may touch its controls; the window goes when it has returned (Dispatch).
}

void Binding::FinishClose() {
  if (window_ == nullptr || destroyPosted_) return;
  destroyPosted_ = true;
  ::PostMessageW(window_, kDestroyMessage, 0, 0);
}

void Binding::OnCommand(HWND window, int code) {
  TControl* control = ControlOf(window);
  if (control == nullptr || !Accepting()) return;
  switch (control->Kind()) {
    case ControlKind::Button:
    case ControlKind::BitBtn: {
      if (code != BN_CLICKED) return;
      struct Route {
        const TControl* button;
        void (TForm1::*handler)(TObject*);
      };
      const Route routes[] = {
          {&form_.BitBtn1, &TForm1::BitBtn1Click}, {&form_.Button1, &TForm1::Button1Click},
          {&form_.Button2, &TForm1::Button2Click}, {&form_.Button3, &TForm1::Button3Click},
          {&form_.BitBtn5, &TForm1::BitBtn5Click}, {&form_.BitBtn2, &TForm1::BitBtn2Click},
      };
      for (const Route& route : routes) {
        if (route.button == control) Dispatch([&] { (form_.*route.handler)(control); });
      }
      return;
    }
    case ControlKind::Edit:
      // What the user types is the model's text; writing it back quietly tells nobody.
      if (code == EN_CHANGE) static_cast<TEdit*>(control)->Text.SetQuietly(WindowText(window));
      return;
    case ControlKind::ComboBox:
      if (code == CBN_DROPDOWN) form_.cbx1.DroppedDown.SetQuietly(true);
      if (code == CBN_CLOSEUP) form_.cbx1.DroppedDown.SetQuietly(false);
      // A pick: an item taken from the opened list (also the one already selected, which changes no
      // selection), or chosen by the keyboard with the list closed. One user action may notify both ways;
      // the posted message makes it one pick.
      if (code == CBN_SELENDOK ||
          (code == CBN_SELCHANGE && !::SendMessageW(window, CB_GETDROPPEDSTATE, 0, 0))) {
        if (!pickPosted_) {
          pickPosted_ = true;
          ::PostMessageW(window_, kPickMessage, 0, 0);
        }
      }
      return;
    default:
      return;
  }
}

void Binding::OnComboPick() {
  pickPosted_ = false;
  if (!Accepting()) return;
  const int picked = static_cast<int>(::SendMessageW(WindowOf(form_.cbx1), CB_GETCURSEL, 0, 0));
  if (picked < 0) return;  // an empty list offers nothing to pick
  form_.cbx1.ItemIndex.SetQuietly(picked);
  Dispatch([&] { form_.cbx1Click(&form_.cbx1); });
}

void Binding::OnPageChanged() {
  if (!Accepting()) return;
  const int page = static_cast<int>(::SendMessageW(WindowOf(form_.PageControl1), TCM_GETCURSEL, 0, 0));
  form_.PageControl1.ActivePageIndex.SetQuietly(page);
  ShowActivePage();
  Dispatch([&] { form_.PageControl1Change(&form_.PageControl1); });
}

void Binding::OnLinkMouseDown(TControl& link, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!Accepting()) return;
  TMouseButton button = TMouseButton::mbLeft;
  TShiftState shift = ShiftOf(wParam);
  switch (message) {
    case WM_LBUTTONDBLCLK:
      shift |= ssDouble;
      break;
    case WM_RBUTTONDBLCLK:
      shift |= ssDouble;
      [[fallthrough]];
    case WM_RBUTTONDOWN:
      button = TMouseButton::mbRight;
      break;
    case WM_MBUTTONDBLCLK:
      shift |= ssDouble;
      [[fallthrough]];
    case WM_MBUTTONDOWN:
      button = TMouseButton::mbMiddle;
      break;
    default:
      break;
  }
  const int x = Unscale(GET_X_LPARAM(lParam), dpi_);
  const int y = Unscale(GET_Y_LPARAM(lParam), dpi_);
  auto& label = static_cast<TLabel&>(link);
  if (&link == &form_.Label10) {
    Dispatch([&] { form_.Label10MouseDown(&label, button, shift, x, y); });
  } else if (&link == &form_.Label11) {
    Dispatch([&] { form_.Label11MouseDown(&label, button, shift, x, y); });
  }
}

// ---------------------------------------------------------------------------------------------------------
// Keyboard navigation, in the form's focus order

bool Binding::PreTranslate(MSG& message) {
  if (window_ == nullptr || (message.hwnd != window_ && !::IsChild(window_, message.hwnd))) return false;
  const bool tab = message.wParam == VK_TAB && ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0;
  if (message.message == WM_KEYDOWN && tab) {
    MoveFocus(::GetKeyState(VK_SHIFT) < 0);
    return true;
  }
  return message.message == WM_CHAR && message.wParam == L'\t';
}

void Binding::MoveFocus(bool backwards) {
  const TControl* order[] = {
      &form_.IndexEdit,    &form_.PassSaEdit, &form_.BitBtn1, &form_.ServerEdit, &form_.cbx1,
      &form_.PageControl1, &form_.Button1,    &form_.Button2, &form_.Button3,    &form_.StringGrid1,
      &form_.BitBtn5,      &form_.BitBtn4,    &form_.BitBtn2, &form_.BitBtn3,
  };
  std::vector<HWND> stops;
  for (const TControl* control : order) {
    HWND window = WindowOf(*control);
    if (window != nullptr && ::IsWindowVisible(window) && ::IsWindowEnabled(window)) stops.push_back(window);
  }
  if (stops.empty()) return;
  HWND focus = ::GetFocus();
  int current = -1;
  for (int i = 0; i < static_cast<int>(stops.size()); ++i) {
    if (stops[i] == focus || ::IsChild(stops[i], focus)) current = i;
  }
  const int count = static_cast<int>(stops.size());
  int next = backwards ? count - 1 : 0;
  if (current >= 0) next = (current + (backwards ? count - 1 : 1)) % count;
  ::SetFocus(stops[next]);
  if (TControl* control = ControlOf(stops[next]); control != nullptr && control->Kind() == ControlKind::Edit)
    ::SendMessageW(stops[next], EM_SETSEL, 0, -1);
}

// ---------------------------------------------------------------------------------------------------------
// Painting

COLORREF Binding::TextColour(const TControl& control, int systemDefault) const {
  const TColor& colour = control.Font.Color;
  return colour == clDefault ? ::GetSysColor(systemDefault) : ToColorRef(colour);
}

const Glyph* Binding::GlyphOf(const TControl& control) const {
  const auto glyph = [this](GlyphKind kind) { return &glyphs_[static_cast<size_t>(kind)]; };
  if (&control == &form_.BitBtn1) return glyph(GlyphKind::Connect);
  if (&control == &form_.BitBtn2) return glyph(GlyphKind::ToDatabase);
  if (&control == &form_.BitBtn3) return glyph(GlyphKind::ToFile);
  if (&control == &form_.BitBtn4) return glyph(GlyphKind::FromFile);
  if (&control == &form_.BitBtn5) return glyph(GlyphKind::Reload);
  if (control.Kind() == ControlKind::Button) {
    // ImageList1: the bin, the circling arrows, the export.
    const int image = static_cast<const TButton&>(control).ImageIndex;
    if (image >= 0 && image < 3)
      return glyph(static_cast<GlyphKind>(static_cast<int>(GlyphKind::ClearFolders) + image));
  }
  return nullptr;
}

HFONT Binding::FontOf(const TControl& control) const {
  const bool link = control.Kind() == ControlKind::Label && static_cast<const TLabel&>(control).IsLink;
  return link ? linkFont_.Get() : font_.Get();
}

int Binding::TextWidth(HWND window, const std::wstring& text) const {
  const TControl* control = ControlOf(window);
  HDC dc = ::GetDC(window);
  if (dc == nullptr) return 0;
  const HGDIOBJ oldFont = ::SelectObject(dc, control != nullptr ? FontOf(*control) : font_.Get());
  RECT measured{0, 0, 0, 0};
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
              DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  ::SelectObject(dc, oldFont);
  ::ReleaseDC(window, dc);
  return measured.right - measured.left;
}

void Binding::DrawLabel(const DRAWITEMSTRUCT& item) {
  const TControl* control = ControlOf(item.hwndItem);
  if (control == nullptr || control->Kind() != ControlKind::Label) return;
  const auto& label = static_cast<const TLabel&>(*control);
  HDC dc = item.hDC;
  RECT rect = item.rcItem;
  // Opaque, so that a label laid over another one hides what lies beneath it.
  ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
  const std::wstring caption = WindowText(item.hwndItem);
  const HGDIOBJ oldFont = ::SelectObject(dc, FontOf(label));
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, TextColour(label, COLOR_WINDOWTEXT));
  UINT format = DT_NOPREFIX | (label.WordWrap ? DT_WORDBREAK : DT_SINGLELINE);
  format |= label.Alignment == TAlignment::taRightJustify ? DT_RIGHT : DT_LEFT;
  ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &rect, format);
  ::SelectObject(dc, oldFont);
}

void Binding::DrawButton(const DRAWITEMSTRUCT& item) {
  const TControl* control = ControlOf(item.hwndItem);
  if (control == nullptr) return;
  HDC dc = item.hDC;
  RECT rect = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;

  RECT content = rect;
  if (HTHEME theme = ::OpenThemeData(item.hwndItem, L"BUTTON"); theme != nullptr) {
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
  if (pressed) ::OffsetRect(&content, 1, 1);

  const std::wstring caption = WindowText(item.hwndItem);
  const HGDIOBJ oldFont = ::SelectObject(dc, font_.Get());
  RECT measured{0, 0, 0, 0};
  ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &measured,
              DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  const int textWidth = measured.right - measured.left;
  const Glyph* glyph = GlyphOf(*control);
  const int glyphSize = glyph != nullptr ? glyph->Size() : 0;
  const int spacing = glyph != nullptr && !caption.empty() ? Scale(kGlyphSpacing, dpi_) : 0;
  const int margin = static_cast<const TButton*>(control)->Margin;

  // Glyph on the left of the caption: both centred together, or the glyph at the margin and the caption
  // after it.
  int x = margin >= 0 ? content.left + Scale(margin, dpi_)
                      : content.left + (content.right - content.left - glyphSize - spacing - textWidth) / 2;
  const int middle = (content.top + content.bottom) / 2;
  if (glyph != nullptr) {
    glyph->Draw(dc, x, middle - glyphSize / 2, !disabled);
    x += glyphSize + spacing;
  }
  RECT text{x, content.top, x + textWidth, content.bottom};
  ::SetBkMode(dc, TRANSPARENT);
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP;
  if (disabled) {
    // Engraved, as the system shows a disabled caption.
    RECT light = text;
    ::OffsetRect(&light, 1, 1);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &light, format);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNSHADOW));
  } else {
    ::SetTextColor(dc, TextColour(*control, COLOR_BTNTEXT));
  }
  ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, format);
  ::SelectObject(dc, oldFont);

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
  const std::wstring caption = WindowText(panel);
  const HGDIOBJ oldFont = ::SelectObject(dc, font_.Get());
  ::SetBkMode(dc, TRANSPARENT);
  const TControl* control = ControlOf(panel);
  ::SetTextColor(dc, control != nullptr ? TextColour(*control, COLOR_BTNTEXT) : ::GetSysColor(COLOR_BTNTEXT));
  ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  ::SelectObject(dc, oldFont);
}

void Binding::PaintStatusBar(HWND bar, HDC dc) {
  RECT rect{};
  ::GetClientRect(bar, &rect);
  ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
  rect.left += Scale(4, dpi_);
  const HGDIOBJ oldFont = ::SelectObject(dc, font_.Get());
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, TextColour(form_.StatusBar1, COLOR_BTNTEXT));
  ::DrawTextW(dc, statusText_.c_str(), static_cast<int>(statusText_.size()), &rect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  ::SelectObject(dc, oldFont);
}

// ---------------------------------------------------------------------------------------------------------
// Window procedures

LRESULT CALLBACK Binding::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Binding*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    self = static_cast<Binding*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    // The first window of the binding is the form itself.
    if (self != nullptr && self->window_ == nullptr && self->windows_.empty()) self->window_ = window;
  }
  if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  try {
    return window == self->window_ ? self->FormMessage(window, message, wParam, lParam)
                                   : self->ContainerMessage(window, message, wParam, lParam);
  } catch (...) {
    // Nothing may unwind through the system's code.
    try {
      self->application_.ShowException(std::current_exception());
    } catch (...) {
    }
    return 0;
  }
}

LRESULT CALLBACK Binding::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR self) {
  try {
    return reinterpret_cast<Binding*>(self)->SubclassMessage(window, message, wParam, lParam);
  } catch (...) {
    try {
      reinterpret_cast<Binding*>(self)->application_.ShowException(std::current_exception());
    } catch (...) {
    }
    return 0;
  }
}

LRESULT Binding::FormMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  switch (message) {
    case WM_CLOSE:
      Close(false, result);
      return 0;
    case WM_QUERYENDSESSION:
      Close(true, result);
      return result;
    case WM_ENDSESSION:
      if (wParam) {
        closeAgreed_ = true;
        if (depth_ == 0) ::DestroyWindow(window);
      }
      return 0;
    case kDestroyMessage:
      destroyPosted_ = false;
      // A handler that runs a pass over pending messages may meet this; its end posts it again.
      if (depth_ == 0 && closeAgreed_) ::DestroyWindow(window);
      return 0;
    case kPickMessage:
      OnComboPick();
      return 0;
    case kDropMessage: {
      dropPosted_ = false;
      HWND combo = WindowOf(form_.cbx1);
      if (Accepting() && form_.cbx1.Visible && form_.cbx1.DroppedDown && ::IsWindowVisible(combo)) {
        HWND focus = ::GetFocus();
        if (focus != combo && !::IsChild(combo, focus)) focusBeforeDrop_ = focus;
        ::SetFocus(combo);
        ::SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = ::GetFocus();
        if (focus != nullptr && ::IsChild(window, focus)) lastFocus_ = focus;
      } else if (lastFocus_ != nullptr && ::IsWindow(lastFocus_) && ::IsWindowVisible(lastFocus_)) {
        ::SetFocus(lastFocus_);
      } else {
        MoveFocus(false);
      }
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_DESTROY:
      closeAgreed_ = true;  // the controls go now: no handler runs any more
      toolkit_.SetMainWindow(nullptr, nullptr);
      if (quitOnDestroy_) ::PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      window_ = nullptr;
      windows_.assign(windows_.size(), nullptr);
      tooltip_ = nullptr;
      break;
    default:
      if (ChildMessage(message, wParam, lParam, result)) return result;
      break;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Binding::ContainerMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ChildMessage(message, wParam, lParam, result)) return result;
  const TControl* control = ControlOf(window);
  if (control != nullptr && control->Kind() == ControlKind::Panel) {
    if (message == WM_PAINT) {
      PAINTSTRUCT paint;
      HDC dc = ::BeginPaint(window, &paint);
      PaintPanel(window, dc);
      ::EndPaint(window, &paint);
      return 0;
    }
    if (message == WM_PRINTCLIENT) {
      PaintPanel(window, reinterpret_cast<HDC>(wParam));
      return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Binding::SubclassMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY) {
    ::RemoveWindowSubclass(window, &Binding::SubclassProc, 1);
    return ::DefSubclassProc(window, message, wParam, lParam);
  }
  TControl* control = ControlOf(window);
  if (control == nullptr) return ::DefSubclassProc(window, message, wParam, lParam);
  switch (control->Kind()) {
    case ControlKind::Label:  // a link
      switch (message) {
        case WM_SETCURSOR:
          ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
          return TRUE;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
          OnLinkMouseDown(*control, message, wParam, lParam);
          break;
        default:
          break;
      }
      break;
    case ControlKind::StatusBar:
      switch (message) {
        case WM_ERASEBKGND:
          return 1;
        case WM_PAINT: {
          PAINTSTRUCT paint;
          HDC dc = ::BeginPaint(window, &paint);
          PaintStatusBar(window, dc);
          ::EndPaint(window, &paint);
          return 0;
        }
        case WM_PRINTCLIENT:
          PaintStatusBar(window, reinterpret_cast<HDC>(wParam));
          return 0;
        default:
          break;
      }
      break;
    case ControlKind::GroupBox: {
      if (message == WM_ERASEBKGND) {
        // The page does not paint beneath its children: the box fills its own inside.
        RECT rect{};
        ::GetClientRect(window, &rect);
        ::FillRect(reinterpret_cast<HDC>(wParam), &rect, ::GetSysColorBrush(COLOR_BTNFACE));
        return 1;
      }
      LRESULT result = 0;
      if (ChildMessage(message, wParam, lParam, result)) return result;
      break;
    }
    default:
      break;
  }
  // The window may be gone after a handler above; nothing of it is touched any more.
  return ::IsWindow(window) ? ::DefSubclassProc(window, message, wParam, lParam) : 0;
}

bool Binding::ChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      if (lParam != 0) {
        OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        result = 0;
        return true;
      }
      return false;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->hwndFrom == WindowOf(form_.PageControl1) && header->code == TCN_SELCHANGE) {
        OnPageChanged();
        result = 0;
        return true;
      }
      return false;
    }
    case WM_CTLCOLORSTATIC: {
      const TControl* control = ControlOf(reinterpret_cast<HWND>(lParam));
      if (control == nullptr ||
          (control->Kind() != ControlKind::Label && control->Kind() != ControlKind::GroupBox))
        return false;
      HDC dc = reinterpret_cast<HDC>(wParam);
      ::SetTextColor(dc, TextColour(*control, COLOR_WINDOWTEXT));
      ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
      result = reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
      return true;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (ControlOf(item->hwndItem) == nullptr) return false;
      if (item->CtlType == ODT_BUTTON) {
        DrawButton(*item);
      } else if (item->CtlType == ODT_STATIC) {
        DrawLabel(*item);
      } else {
        return false;
      }
      result = TRUE;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace kavel::win32
