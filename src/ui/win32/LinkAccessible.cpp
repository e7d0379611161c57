/*
 * Answers assistive tools' questions about a link label from the live window, so nothing about the
 * label is cached. Methods whose answer depends on the label go through With, which checks the
 * window and the child id and then runs the method's own lambda with the window handle. Before
 * that they check their out pointers and empty the results, so a refused call leaves no stale
 * value behind. The shared LinkAccessLink supplies both the window and the press.
 */
#include "LinkAccessible.h"

#include <utility>

#include "Accessible.h"
#include "binders/ChildWindow.h"

namespace kavel::win32 {

namespace {

constexpr wchar_t kOpen[] = L"Открыть";

class LinkAccessible final : public AccessibleObject {
 public:
  explicit LinkAccessible(std::shared_ptr<LinkAccessLink> link) : link_(std::move(link)) {}

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (parent == nullptr) return E_POINTER;
    *parent = nullptr;
    return With(Self(), [&](HWND window) { return WindowObjectOf(window, parent); });
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    // The count stays 0; With is called only so that a label that is gone answers with an error
    // instead of an empty list.
    return With(Self(), [](HWND) { return S_OK; });
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    return E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    *name = nullptr;
    return With(child, [&](HWND window) { return AnswerText(ChildWindow(window).Text(), name); });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override {
    if (value == nullptr) return E_POINTER;
    *value = nullptr;
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    // Only the tag is set: an out VARIANT may arrive uninitialised, and VariantClear could then
    // free garbage.
    role->vt = VT_EMPTY;
    return With(child, [&](HWND) { return AnswerNumber(ROLE_SYSTEM_LINK, role); });
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (state == nullptr) return E_POINTER;
    state->vt = VT_EMPTY;
    return With(child, [&](HWND window) {
      LONG flags = STATE_SYSTEM_LINKED;
      // A label inside a hidden parent counts as invisible too. Hidden and disabled together give
      // 0x400000 | 0x8000 | 0x1 = 0x408001.
      if (!::IsWindowVisible(window)) flags |= STATE_SYSTEM_INVISIBLE;
      if (!::IsWindowEnabled(window)) flags |= STATE_SYSTEM_UNAVAILABLE;
      return AnswerNumber(flags, state);
    });
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override {
    if (focused == nullptr) return E_POINTER;
    return AnswerNothing(focused);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (action == nullptr) return E_POINTER;
    *action = nullptr;
    return With(child, [&](HWND) { return AnswerText(kOpen, action); });
  }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
    *left = *top = *width = *height = 0;
    return With(child, [&](HWND window) {
      RECT place{};
      ::GetWindowRect(window, &place);
      return AnswerRectangle(place, left, top, width, height);
    });
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override {
    if (end == nullptr) return E_POINTER;
    end->vt = VT_EMPTY;
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* found) override {
    if (found == nullptr) return E_POINTER;
    found->vt = VT_EMPTY;
    return With(Self(), [&](HWND window) {
      RECT place{};
      ::GetWindowRect(window, &place);
      const POINT point{static_cast<LONG>(x), static_cast<LONG>(y)};
      // The right and bottom edges lie outside: a label from x = 10 to 110 is hit at 109 but not
      // at 110.
      return ::PtInRect(&place, point) ? AnswerNumber(CHILDID_SELF, found) : AnswerNothing(found);
    });
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return With(child, [&](HWND) {
      // S_OK means the press was requested, not finished; press must be set, as calling an empty
      // std::function throws.
      link_->press();
      return S_OK;
    });
  }

 private:
  static VARIANT Self() {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
  }
  // RPC_E_DISCONNECTED once the label is gone; a link has no children.
  template <class Body>
  HRESULT With(const VARIANT& child, Body&& body) const noexcept {
    // The body runs inside Guarded too, because an exception leaving this noexcept function would
    // end the process.
    return Guarded([&]() -> HRESULT {
      HWND window = link_->window;
      // Null means the link was cut; IsWindow covers a window destroyed before that. This comes
      // first, so a dead label reports disconnection even for a bad child id.
      if (window == nullptr || !::IsWindow(window)) return RPC_E_DISCONNECTED;
      if (!IsChildId(child) || child.lVal != CHILDID_SELF) return E_INVALIDARG;
      return body(window);
    });
  }

  std::shared_ptr<LinkAccessLink> link_;
};

}  // namespace

ComRef<IAccessible> NewLinkAccessible(const std::shared_ptr<LinkAccessLink>& link) {
  return NewAccessible<LinkAccessible>(link);
}

}  // namespace kavel::win32
