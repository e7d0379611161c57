// The status bar: one simple line, painted by its binder in the model's font colour. The bar also keeps the
// line, so that it stays readable through SB_GETTEXT.
#include "ui/win32/binders/MakeBinder.h"

#include "ui/win32/binders/Painting.h"
#include "ui/win32/controls/StatusBarControl.h"
#include "ui/win32/display/Dpi.h"

namespace kavel::win32 {

namespace {

class StatusBarBinder final : public BinderFor<TStatusBar, StatusBarControl> {
 public:
  using BinderFor::BinderFor;

  void Mirror(PropId what) override {
    if (what != PropId::Text) return ControlBinder::Mirror(what);
    MirrorText(Real());
    ::InvalidateRect(Window(), nullptr, TRUE);
  }

  bool Message(UINT message, WPARAM wParam, LPARAM /*lParam*/, LRESULT& result) override {
    return PaintedWhole(
        Window(), message, wParam, [this](HDC dc) { Paint(dc); }, result);
  }

 protected:
  HWND Make(const RECT& place) override {
    HWND window =
        MakeWindow(0, STATUSCLASSNAMEW, L"", CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER, place);
    if (window != nullptr) {
      const StatusBarControl bar(window);
      bar.UseSimpleMode();
      MirrorText(bar);
      Subclass(window);
    }
    return window;
  }

 private:
  void MirrorText(const StatusBarControl& bar) {
    text_ = model_.SimpleText;
    bar.SetSimpleText(text_);
  }

  void Paint(HDC dc) const {
    RECT rect{};
    ::GetClientRect(Window(), &rect);
    ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    rect.left += Scale(4, Host().Dpi());
    DrawTextOver(dc, Host().TextFont(), TextColor(model_, COLOR_BTNTEXT, Host().HighContrast()), text_, rect,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }

  std::wstring text_;  // the line the bar points at
};

}  // namespace

std::unique_ptr<ControlBinder> Bind(BinderHost& host, TStatusBar& bar) {
  return std::make_unique<StatusBarBinder>(host, bar);
}

}  // namespace kavel::win32
