#include "ui/win32/accessibility/LinkAccessible.h"

#include <utility>

#include "ui/win32/accessibility/Accessible.h"
#include "ui/win32/controls/ChildWindow.h"

namespace kavel::win32 {

namespace {

constexpr wchar_t kOpen[] = L"Открыть";

class LinkAccessible final : public AccessibleObject {
 public:
  explicit LinkAccessible(std::shared_ptr<LinkAccessLink> link) : link_(std::move(link)) {}

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return With(
        ChildSelf(), [&](HWND window) { return WindowObjectOf(window, parent); }, parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return With(
        ChildSelf(), [](HWND) { return S_OK; }, count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** object) override {
    return Answering([] { return E_INVALIDARG; }, object);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return With(
        child, [&](HWND window) { return AnswerText(ChildWindow(window).Text(), name); }, name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override {
    return Answering([] { return DISP_E_MEMBERNOTFOUND; }, value);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return With(
        child, [&](HWND) { return AnswerNumber(ROLE_SYSTEM_LINK, role); }, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return With(
        child,
        [&](HWND window) { return AnswerNumber(STATE_SYSTEM_LINKED | WindowStateFlags(window), state); },
        state);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override {
    return Answering([&] { return AnswerNothing(focused); }, focused);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return With(
        child, [&](HWND) { return AnswerText(kOpen, action); }, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return With(
        child,
        [&](HWND window) {
          RECT place{};
          ::GetWindowRect(window, &place);
          return AnswerRectangle(place, left, top, width, height);
        },
        left, top, width, height);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override {
    return Answering([] { return DISP_E_MEMBERNOTFOUND; }, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* found) override {
    return With(
        ChildSelf(),
        [&](HWND window) {
          RECT place{};
          ::GetWindowRect(window, &place);
          const POINT point{static_cast<LONG>(x), static_cast<LONG>(y)};
          return ::PtInRect(&place, point) ? AnswerNumber(CHILDID_SELF, found) : AnswerNothing(found);
        },
        found);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return With(child, [](HWND window) {
      ActAfterAnswer(window);
      return S_OK;
    });
  }

 private:
  // Runs the body with the label's window, each out argument emptied first: RPC_E_DISCONNECTED once the label
  // is gone; a link has no children.
  template <class Body, class... Out>
  HRESULT With(const VARIANT& child, Body&& body, Out*... out) const noexcept {
    return Answering(
        [&]() -> HRESULT {
          HWND window = link_->window;
          if (window == nullptr || !::IsWindow(window)) return RPC_E_DISCONNECTED;
          if (!IsChildId(child) || child.lVal != CHILDID_SELF) return E_INVALIDARG;
          return body(window);
        },
        out...);
  }

  std::shared_ptr<LinkAccessLink> link_;
};

}  // namespace

ComRef<IAccessible> NewLinkAccessible(const std::shared_ptr<LinkAccessLink>& link) {
  return NewAccessible<LinkAccessible>(link);
}

}  // namespace kavel::win32
