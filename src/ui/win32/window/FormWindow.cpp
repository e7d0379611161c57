// The window's life: its class, the hidden window built with every control of the form, its first place, its
// showing and its end; the model's changes mirrored; the one dispatch of every event.
#include "ui/win32/window/FormWindow.h"

#include <algorithm>
#include <utility>

#include "platform/win32/SystemError.h"
#include "ui/win32/toolkit/PrivateMessages.h"
#include "ui/win32/window/FormWindowStyle.h"

namespace kavel::win32 {

namespace {

void RegisterFormClass(HINSTANCE instance, WNDPROC procedure) {
  RegisterWindowClass(instance, FormWindow::kWindowClass, [&](WNDCLASSEXW& wc) {
    wc.lpfnWndProc = procedure;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hIcon =
        static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    wc.hIconSm =
        static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                        ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
  });
}

}  // namespace

FormWindow::FormWindow(TApplication& application, TForm& form, Win32Toolkit& toolkit,
                       DpiFunctions dpiFunctions, ContrastSetting contrast)
    : application_(application),
      form_(form),
      toolkit_(toolkit),
      instance_(::GetModuleHandleW(nullptr)),
      dpiFunctions_(std::move(dpiFunctions)),
      contrast_(std::move(contrast)),
      highContrast_(contrast_.High()),
      binders_(*this, form.Model().controls),
      layout_(form_, dpiFunctions_),
      tooltips_(binders_),
      focus_(form_, binders_),
      geometry_(*this) {
  RegisterFormClass(instance_, &OwnedWindow<FormWindow>::Procedure);
  ::CreateWindowExW(kFormExStyle, kWindowClass, form_.Caption.get().c_str(), kFormStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance_, this);
  if (window_ == nullptr) throw SystemError(L"Cannot create the main window", ::GetLastError());
  // Until the window is whole, a failure destroys what was built of it before the error leaves: the error box
  // that shows the error runs a message loop, and no message may then reach this object, which is gone.
  struct HalfBuilt {
    FormWindow& window;
    bool whole = false;
    ~HalfBuilt() {
      if (!whole) window.Abandon();
    }
  } halfBuilt{*this};
  dpi_ = dpiFunctions_.ForWindow(window_);

  // The model's outer size is the real frame's, so that the created event centres the window by it.
  const SIZE outer = layout_.OuterSize(dpi_);
  ::SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT placed{};
  ::GetWindowRect(window_, &placed);
  form_.Left.SetQuietly(placed.left);
  form_.Top.SetQuietly(placed.top);
  form_.Width.SetQuietly(placed.right - placed.left);
  form_.Height.SetQuietly(placed.bottom - placed.top);

  resources_ = DensityResources(dpi_);

  form_.Model().observer = this;
  form_.Model().geometry = &geometry_;
  toolkit_.SetMainWindow(window_, this);
  halfBuilt.whole = true;
}

void FormWindow::CreateControls() {
  controlsMade_ = true;
  Children children;
  binders_.ForEach([&](ControlBinder& binder) { children[ParentOf(binder)].push_back(&binder); });
  const std::vector<ControlBinder*>& top = children[&form_];
  for (auto it = top.rbegin(); it != top.rend(); ++it) CreateControl(**it, children);
  binders_.ForEach([](ControlBinder& binder) { binder.Completed(); });
}

const TControl* FormWindow::ParentOf(const ControlBinder& binder) const {
  const TControl* parent = binder.RealParent();
  return parent == nullptr ? &form_ : parent;
}

// A new window lies below its siblings. Made from the last described to the first, each parent before its
// children, every control lies above the ones described before it, as in the form's description (the pages
// over the page control, the links over the summaries, the busy panel over the group boxes). A control
// placed from another is made after it, and only it is lifted to its place in that order.
void FormWindow::CreateControl(ControlBinder& binder, Children& children) {
  if (binder.Window() != nullptr) return;
  if (const TControl* from = binder.PlacedFrom(); from != nullptr) {
    if (ControlBinder* first = binders_.Of(*from); first != nullptr) CreateControl(*first, children);
  }
  if (binder.Create(binders_.IdOf(binder), layout_.PlaceOf(binder, dpi_)) == nullptr)
    throw SystemError(L"Cannot create the control " + binder.Control().Name(), ::GetLastError());
  const std::vector<ControlBinder*>& siblings = children[ParentOf(binder)];
  const auto at = std::find(siblings.begin(), siblings.end(), &binder);
  if (std::any_of(siblings.begin(), at,
                  [](const ControlBinder* before) { return before->Window() != nullptr; })) {
    const auto above = std::find_if(at + 1, siblings.end(),
                                    [](const ControlBinder* after) { return after->Window() != nullptr; });
    ::SetWindowPos(binder.Window(), above == siblings.end() ? HWND_TOP : (*above)->Window(), 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  const auto own = children.find(&binder.Control());
  if (own == children.end()) return;
  for (auto it = own->second.rbegin(); it != own->second.rend(); ++it) CreateControl(**it, children);
}

void FormWindow::Abandon() noexcept {
  closing_.Discard();
  if (window_ != nullptr) ::DestroyWindow(window_);
  window_ = nullptr;
}

FormWindow::~FormWindow() {
  if (form_.Model().observer == this) form_.Model().observer = nullptr;
  if (form_.Model().geometry == &geometry_) form_.Model().geometry = nullptr;
  Abandon();
}

void FormWindow::Show() {
  if (window_ == nullptr) return;
  if (!controlsMade_) {
    // As the window is about to be seen, the created event has set every text, place and state its
    // controls start with: each is made once as it is to be shown. A failure takes the window with it.
    try {
      CreateControls();
    } catch (...) {
      Abandon();
      throw;
    }
  }
  ::SetWindowPos(window_, nullptr, form_.Left, form_.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::SendMessageW(window_, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  ::ShowWindow(window_, SW_SHOWNORMAL);
  ::UpdateWindow(window_);
  if (::GetFocus() == nullptr || ::GetFocus() == window_) focus_.Move(false);
}

HWND FormWindow::WindowOf(const TControl& control) const {
  if (&control == &form_) return window_;
  const ControlBinder* binder = binders_.Of(control);
  return binder == nullptr ? nullptr : binder->Window();
}

// The model changed: the binder of the control mirrors exactly that aspect of it.
void FormWindow::Changed(TControl& control, PropId what) {
  if (window_ == nullptr) return;
  if (&control == &form_) {
    if (what == PropId::Caption) ::SetWindowTextW(window_, form_.Caption.get().c_str());
    if (what == PropId::Bounds)
      ::SetWindowPos(window_, nullptr, form_.Left, form_.Top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  ControlBinder* binder = binders_.Of(control);
  if (binder != nullptr && binder->Window() != nullptr) binder->Mirror(what);
}

void FormWindow::Place(TControl& control) {
  ControlBinder* binder = binders_.Of(control);
  if (binder == nullptr) return;
  layout_.Place(*binder, dpi_);
  tooltips_.Follow(*binder);
}

bool FormWindow::Dispatch(const std::function<void()>& handler) {
  if (!Accepting()) return false;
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

void FormWindow::Defer(std::function<void()> work) {
  if (window_ == nullptr) return;
  deferred_.push_back(std::move(work));
  if (!::PostMessageW(window_, kDeferredMessage, 0, 0)) deferred_.pop_back();
}

void FormWindow::ShowEscaped() noexcept {
  try {
    application_.ShowException(std::current_exception());
  } catch (...) {
    // Nothing more can be shown; the loop goes on.
  }
}

void FormWindow::ColorsChanged() {
  highContrast_ = contrast_.High();
  binders_.ForEach([](ControlBinder& binder) {
    if (binder.Window() == nullptr) return;
    binder.ColorsChanged();
    // The common controls hear of the system's colours only from their parent.
    ::SendMessageW(binder.Window(), WM_SYSCOLORCHANGE, 0, 0);
  });
  tooltips_.ColorsChanged();
  ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void FormWindow::DpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  // The old fonts and pictures go only after no control uses them any more: at the end of this function.
  const DensityResources old = std::exchange(resources_, DensityResources(dpi));
  binders_.ForEach([](ControlBinder& binder) {
    if (binder.Window() != nullptr) binder.ApplyFont();
  });
  tooltips_.SetFont(resources_.Text());
  const SIZE outer = layout_.OuterSize(dpi_);
  ::SetWindowPos(window_, nullptr, suggested.left, suggested.top, outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  form_.Width.SetQuietly(outer.cx);
  form_.Height.SetQuietly(outer.cy);
  binders_.ForEach([this](ControlBinder& binder) { Place(binder.Control()); });
  ::InvalidateRect(window_, nullptr, TRUE);
}

}  // namespace kavel::win32
