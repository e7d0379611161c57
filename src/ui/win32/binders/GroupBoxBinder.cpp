// A group box. Its labels ask it for their colours, and the page beneath does not paint under its children,
// so its binder answers the one and fills the box's inside itself.
#include "ui/win32/binders/MakeBinder.h"

#include "ui/win32/binders/Painting.h"

namespace kavel::win32 {

namespace {

class GroupBoxBinder final : public BinderFor<TGroupBox> {
 public:
  using BinderFor::BinderFor;

  bool ColorRequest(HDC dc, LRESULT& result) override {
    return AnswerColorRequest(model_, dc, Host().HighContrast(), result);
  }

  bool Message(UINT message, WPARAM wParam, LPARAM /*lParam*/, LRESULT& result) override {
    if (message != WM_ERASEBKGND) return false;
    RECT rect{};
    ::GetClientRect(Window(), &rect);
    ::FillRect(reinterpret_cast<HDC>(wParam), &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    result = 1;
    return true;
  }

 protected:
  HWND Make(const RECT& place) override {
    HWND window = MakeWindow(0, L"BUTTON", model_.Caption, BS_GROUPBOX | WS_CLIPCHILDREN, place);
    if (window != nullptr) Subclass(window);
    return window;
  }
};

}  // namespace

std::unique_ptr<ControlBinder> Bind(BinderHost& host, TGroupBox& box) {
  return std::make_unique<GroupBoxBinder>(host, box);
}

}  // namespace kavel::win32
