// The window's life: its classes, the hidden window built with every control of the form, its first place,
// its showing and its end; and the lookups between the model's controls and the real ones.
#include "Binding.h"

#include <utility>

#include "BindingSupport.h"
#include "StringGridControl.h"
#include "binders/Binders.h"

namespace kavel::win32 {

namespace {

void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, UINT style,
                         bool withIcon) {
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
  if (withIcon) {
    wc.hIcon =
        static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    wc.hIconSm =
        static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                        ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
  }
  if (!::RegisterClassExW(&wc))
    throw SystemError(std::wstring(L"Cannot register the window class ") + name, ::GetLastError());
}

}  // namespace

Binding::Binding(TApplication& application, TForm& form, Win32Toolkit& toolkit, DpiFunctions dpiFunctions,
                 ContrastSetting contrast)
    : application_(application),
      form_(form),
      toolkit_(toolkit),
      instance_(::GetModuleHandleW(nullptr)),
      dpiFunctions_(std::move(dpiFunctions)),
      contrast_(std::move(contrast)),
      highContrast_(contrast_.High()) {
  RegisterWindowClass(instance_, kWindowClass, &Binding::WindowProc, 0, true);
  RegisterWindowClass(instance_, kPageClass, &Binding::WindowProc, 0, false);
  RegisterWindowClass(instance_, kPanelClass, &Binding::WindowProc, CS_HREDRAW | CS_VREDRAW, false);
  StringGridControl::Register(instance_);

  ::CreateWindowExW(kFormExStyle, kWindowClass, form_.Caption.get().c_str(), kFormStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance_, static_cast<BinderHost*>(this));
  if (window_ == nullptr) throw SystemError(L"Cannot create the main window", ::GetLastError());
  // Until the window is whole, a failure destroys what was built of it before the error leaves: the error box
  // that shows the error runs a message loop, and no message may then reach this object, which is gone.
  struct HalfBuilt {
    Binding& binding;
    bool whole = false;
    ~HalfBuilt() {
      if (!whole) binding.Abandon();
    }
  } halfBuilt{*this};
  dpi_ = dpiFunctions_.ForWindow(window_);

  // The model's outer size is the real frame's, so that the created event centres the window by it.
  const SIZE outer = OuterSize();
  ::SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT placed{};
  ::GetWindowRect(window_, &placed);
  form_.Left.SetQuietly(placed.left);
  form_.Top.SetQuietly(placed.top);
  form_.Width.SetQuietly(placed.right - placed.left);
  form_.Height.SetQuietly(placed.bottom - placed.top);

  MakeFontsAndGlyphs();
  CreateControls();
  ApplyFonts();
  Layout();
  CreateTooltips();
  for (const auto& binder : binders_) {
    if (binder != nullptr) binder->Completed();
  }

  form_.Model().observer = this;
  toolkit_.SetMainWindow(window_, this);
  halfBuilt.whole = true;
}

void Binding::Abandon() noexcept {
  closing_.Discard();
  if (window_ != nullptr) ::DestroyWindow(window_);
  window_ = nullptr;
}

Binding::~Binding() {
  if (form_.Model().observer == this) form_.Model().observer = nullptr;
  Abandon();
}

void Binding::Show() {
  if (window_ == nullptr) return;
  ::SetWindowPos(window_, nullptr, form_.Left, form_.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::SendMessageW(window_, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  ::ShowWindow(window_, SW_SHOWNORMAL);
  ::UpdateWindow(window_);
  if (::GetFocus() == nullptr || ::GetFocus() == window_) MoveFocus(false);
}

HWND Binding::WindowOf(const TControl& control) const {
  if (&control == &form_) return window_;
  const ControlBinder* binder = BinderOf(control);
  return binder == nullptr ? nullptr : binder->Window();
}

ControlBinder* Binding::BinderOf(const TControl& control) const {
  const auto found = index_.find(&control);
  return found == index_.end() ? nullptr : binders_[found->second].get();
}

ControlBinder* Binding::BinderOf(HWND window) const {
  if (window == nullptr) return nullptr;
  const int index = ::GetDlgCtrlID(window) - kFirstId;
  if (index < 0 || index >= static_cast<int>(binders_.size())) return nullptr;
  ControlBinder* binder = binders_[index].get();
  return binder != nullptr && binder->Window() == window ? binder : nullptr;
}

// The model changed: the binder of the control mirrors exactly that aspect of it.
void Binding::Changed(TControl& control, PropId what) {
  if (window_ == nullptr) return;
  if (&control == &form_) {
    if (what == PropId::Caption) ::SetWindowTextW(window_, form_.Caption.get().c_str());
    if (what == PropId::Bounds)
      ::SetWindowPos(window_, nullptr, form_.Left, form_.Top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  ControlBinder* binder = BinderOf(control);
  if (binder != nullptr && binder->Window() != nullptr) binder->Mirror(what);
}

bool Binding::Dispatch(const std::function<void()>& handler) {
  closing_.HandlerStarts();
  bool ok = true;
  try {
    handler();
  } catch (...) {
    ok = false;
    ShowEscaped();
  }
  Do(closing_.HandlerEnded());
  return ok;
}

void Binding::Post(HWND window, int what) {
  ::PostMessageW(window_, kBinderMessage, reinterpret_cast<WPARAM>(window), what);
}

void Binding::ShowEscaped() noexcept {
  try {
    application_.ShowException(std::current_exception());
  } catch (...) {
    // Nothing more can be shown; the loop goes on.
  }
}

}  // namespace kavel::win32
