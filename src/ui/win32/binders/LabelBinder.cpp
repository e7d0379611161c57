// A label: drawn by its binder in the model's font colour, alignment and wrapping, while the text stays the
// window's. A link label also takes the mouse: a hand-shaped pointer, and presses raised as OnMouseDown.
#include "Binders.h"

#include <windowsx.h>

#include "../Dpi.h"
#include "../ShiftState.h"
#include "ControlMessages.h"
#include "Painting.h"

namespace kavel::win32 {

namespace {

class LabelBinder final : public BinderFor<TLabel> {
 public:
  using BinderFor::BinderFor;

  HFONT Font() const override { return model_.IsLink ? Host().LinkFont() : Host().TextFont(); }

  // A one-line label grows with its text, as far as the text needs, away from its aligned edge.
  RECT PlaceFrom(RECT rect) override {
    if (model_.WordWrap) return rect;
    const int grow = TextWidth() - (rect.right - rect.left);
    if (grow <= 0) return rect;
    if (model_.Alignment == TAlignment::taRightJustify) {
      rect.left -= grow;
    } else {
      rect.right += grow;
    }
    return rect;
  }

  void Mirror(PropId what) override {
    if (what != PropId::Caption) return ControlBinder::Mirror(what);
    ::SetWindowTextW(Window(), model_.Caption.get().c_str());
    Host().Place(model_);
    ::InvalidateRect(Window(), nullptr, TRUE);
  }

  bool ColourRequest(HDC dc, LRESULT& result) override { return AnswerColourRequest(model_, dc, result); }

  bool Draw(const DRAWITEMSTRUCT& item) override {
    // Opaque, so that a label laid over another one hides what lies beneath it.
    ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
    UINT format = DT_NOPREFIX | (model_.WordWrap ? DT_WORDBREAK : DT_SINGLELINE);
    format |= model_.Alignment == TAlignment::taRightJustify ? DT_RIGHT : DT_LEFT;
    DrawTextOver(item.hDC, Font(), TextColour(model_, COLOR_WINDOWTEXT), WindowText(item.hwndItem),
                 item.rcItem, format);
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
      default:
        return false;
    }
  }

 protected:
  HWND Make() override {
    HWND window = MakeWindow(0, L"STATIC", model_.Caption, SS_OWNERDRAW | (model_.IsLink ? SS_NOTIFY : 0u));
    if (window != nullptr && model_.IsLink) Host().Subclass(window);
    return window;
  }

 private:
  int TextWidth() const {
    HDC dc = ::GetDC(Window());
    if (dc == nullptr) return 0;
    const int width = MeasureText(dc, Font(), model_.Caption);
    ::ReleaseDC(Window(), dc);
    return width;
  }

  void MouseDown(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!Host().Accepting() || !model_.OnMouseDown) return;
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
};

}  // namespace

std::unique_ptr<ControlBinder> BindLabel(BinderHost& host, TLabel& label) {
  return std::make_unique<LabelBinder>(host, label);
}

}  // namespace kavel::win32
