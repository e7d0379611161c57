// A panel (the busy panel): a window of a class of ours, painted whole by its binder, a raised bevel
// around a lowered one and the caption centred in the model's font colour.
#include "ui/win32/binders/MakeBinder.h"

#include "ui/win32/binders/Painting.h"

namespace kavel::win32 {

namespace {

constexpr wchar_t kPanelClass[] = L"KavelPanel";

class PanelBinder final : public BinderFor<TPanel> {
 public:
  using BinderFor::BinderFor;

 protected:
  HWND Make(const RECT& place) override {
    RegisterOwnClass(Host().Instance(), kPanelClass, &OwnedWindow<PanelBinder>::Procedure,
                     CS_HREDRAW | CS_VREDRAW);
    return MakeWindow(0, kPanelClass, model_.Caption, 0, place, this);
  }

 private:
  // Every message of a panel's window comes here first; nothing but the panel's binder makes one.
  friend OwnedWindow<PanelBinder>;
  static PanelBinder* Adopt(HWND, const CREATESTRUCTW& create) { return CreatorOf<PanelBinder>(create); }
  LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (PaintedWhole(
            window, message, wParam, [this](HDC dc) { Paint(dc); }, result))
      return result;
    return OwnClassDefault(window, message, wParam, lParam);
  }

  void Paint(HDC dc) const {
    RECT rect{};
    ::GetClientRect(Window(), &rect);
    ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
    ::InflateRect(&rect, -1, -1);
    ::DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
    DrawTextOver(dc, Host().TextFont(), TextColor(model_, COLOR_BTNTEXT, Host().HighContrast()),
                 Real().Text(), rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
};

}  // namespace

std::unique_ptr<ControlBinder> Bind(BinderHost& host, TPanel& panel) {
  return std::make_unique<PanelBinder>(host, panel);
}

}  // namespace kavel::win32
