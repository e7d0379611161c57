// A panel (the busy panel): painted whole by its binder, a raised bevel around a lowered one and the caption
// centred in the model's font colour.
#include "Binders.h"

#include "ControlMessages.h"
#include "Painting.h"

namespace kavel::win32 {

namespace {

class PanelBinder final : public BinderFor<TPanel> {
 public:
  using BinderFor::BinderFor;

  bool Message(UINT message, WPARAM wParam, LPARAM /*lParam*/, LRESULT& result) override {
    return PaintedWhole(
        Window(), message, wParam, [this](HDC dc) { Paint(dc); }, result);
  }

 protected:
  HWND Make() override { return MakeWindow(0, kPanelClass, model_.Caption, 0); }

 private:
  void Paint(HDC dc) const {
    RECT rect{};
    ::GetClientRect(Window(), &rect);
    ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
    ::InflateRect(&rect, -1, -1);
    ::DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
    DrawTextOver(dc, Host().TextFont(), TextColour(model_, COLOR_BTNTEXT, Host().HighContrast()),
                 WindowText(Window()), rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
};

}  // namespace

std::unique_ptr<ControlBinder> BindPanel(BinderHost& host, TPanel& panel) {
  return std::make_unique<PanelBinder>(host, panel);
}

}  // namespace kavel::win32
