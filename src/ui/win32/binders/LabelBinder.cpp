// A label: drawn by its binder in the model's font colour, alignment and wrapping, while the text stays the
// window's. A link label also takes the mouse: a hand-shaped pointer, and presses raised as OnMouseDown; and
// assistive tools read it as a link whose default action is a left press.
#include "ui/win32/binders/MakeBinder.h"

#include <windowsx.h>

#include <memory>

#include "ui/win32/accessibility/Accessible.h"
#include "ui/win32/accessibility/LinkAccessible.h"
#include "ui/win32/binders/Painting.h"
#include "ui/win32/display/Dpi.h"
#include "ui/win32/gdi/UiHandles.h"
#include "ui/win32/toolkit/ShiftState.h"

namespace kavel::win32 {

namespace {

class LabelBinder final : public BinderFor<TLabel> {
 public:
  using BinderFor::BinderFor;
  ~LabelBinder() override { access_->window = nullptr; }

  HFONT Font() const override { return model_.IsLink ? Host().LinkFont() : Host().TextFont(); }

  // A one-line label holds its text's ink and one clear column after it, so that no font's overhang or
  // rounding cuts the text: it grows as far as that needs, away from its aligned edge. A right-aligned text
  // keeps its end where the form puts it, and the clear column lies beyond the label's place.
  RECT PlaceFrom(RECT rect) override {
    if (model_.WordWrap) return rect;
    if (RightAligned()) rect.right += kClearColumns;
    const int grow = InkWidth() + kClearColumns - (rect.right - rect.left);
    if (grow <= 0) return rect;
    if (RightAligned()) {
      rect.left -= grow;
    } else {
      rect.right += grow;
    }
    return rect;
  }

  void Mirror(PropId what) override {
    if (what != PropId::Caption) return ControlBinder::Mirror(what);
    Real().SetText(model_.Caption);
    Host().Place(model_);
    ::InvalidateRect(Window(), nullptr, TRUE);
  }

  bool ColorRequest(HDC dc, LRESULT& result) override {
    return AnswerColorRequest(model_, dc, Host().HighContrast(), result);
  }

  bool Draw(const DRAWITEMSTRUCT& item) override {
    // Opaque, so that a label laid over another one hides what lies beneath it.
    ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
    UINT format = DT_NOPREFIX | (model_.WordWrap ? DT_WORDBREAK : DT_SINGLELINE);
    format |= RightAligned() ? DT_RIGHT : DT_LEFT;
    RECT text = item.rcItem;
    if (!model_.WordWrap && RightAligned()) text.right -= kClearColumns;
    DrawTextOver(item.hDC, Font(), Color(), Real().Text(), text, format);
    return true;
  }

  bool Message(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    switch (message) {
      case WM_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        result = TRUE;
        return true;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONDBLCLK:
      case WM_MBUTTONDOWN:
      case WM_MBUTTONDBLCLK:
        MouseDown(message, wParam, lParam);
        return false;  // the static control sees the press too
      case kAccessibleAction:
        PressInTheMiddle();
        result = 0;
        return true;
      case WM_GETOBJECT:
        if (ObjectIdOf(lParam) != OBJID_CLIENT) return false;
        if (!accessible_) accessible_ = NewLinkAccessible(access_);
        result = ResultForClient(wParam, accessible_.Get());
        return true;
      default:
        return false;
    }
  }

 protected:
  HWND Make(const RECT& place) override {
    HWND window =
        MakeWindow(0, L"STATIC", model_.Caption, SS_OWNERDRAW | (model_.IsLink ? SS_NOTIFY : 0u), place);
    if (window != nullptr && model_.IsLink) {
      Subclass(window);
      access_->window = window;
    }
    return window;
  }

 private:
  static constexpr int kClearColumns = 1;

  bool RightAligned() const { return model_.Alignment == TAlignment::taRightJustify; }

  // Under high contrast a link takes the system's colour of links, any other text the one of texts on a face.
  COLORREF Color() const {
    if (!Host().HighContrast()) return TextColor(model_, COLOR_WINDOWTEXT, false);
    return TextColor(model_, model_.IsLink ? COLOR_HOTLIGHT : COLOR_BTNTEXT, true);
  }

  // Measured before the label's window exists too: then on the screen, in the same font.
  int InkWidth() const {
    const WindowDc dc(Window());
    return dc.Get() == nullptr ? 0 : MeasureInk(dc.Get(), Font(), model_.Caption);
  }

  // An assistive tool's default action: a left press in the middle of the link.
  void PressInTheMiddle() {
    if (Window() == nullptr) return;
    RECT client{};
    ::GetClientRect(Window(), &client);
    MouseDown(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right / 2, client.bottom / 2));
  }

  void MouseDown(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!model_.OnMouseDown) return;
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
    const int x = Unscale(GET_X_LPARAM(lParam), Host().Dpi());
    const int y = Unscale(GET_Y_LPARAM(lParam), Host().Dpi());
    Host().Dispatch([&] { model_.OnMouseDown(&model_, button, shift, x, y); });
  }

  std::shared_ptr<LinkAccessLink> access_ = std::make_shared<LinkAccessLink>();
  ComRef<IAccessible> accessible_;  // once an assistive tool has asked for it
};

}  // namespace

std::unique_ptr<ControlBinder> Bind(BinderHost& host, TLabel& label) {
  return std::make_unique<LabelBinder>(host, label);
}

}  // namespace kavel::win32
