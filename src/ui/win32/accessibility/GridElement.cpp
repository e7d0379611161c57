#include "ui/win32/accessibility/GridElement.h"

namespace kavel::win32 {

template <class Body, class... Out>
HRESULT GridElement::With(const VARIANT& child, Body&& body, Out*... out) noexcept {
  return Answering(
      [&]() -> HRESULT {
        GridAccessSource* source = link_->source;
        if (source == nullptr) return RPC_E_DISCONNECTED;
        const TStringGrid& grid = source->Model();
        if (!Exists(grid)) return E_FAIL;
        if (!IsChildId(child)) return E_INVALIDARG;
        if (child.lVal == CHILDID_SELF) return body(*source, *this);
        const ComRef<GridElement> element = Child(grid, child.lVal);
        if (!element || !element->Exists(grid)) return E_INVALIDARG;
        return body(*source, *element.Get());
      },
      out...);
}

HRESULT STDMETHODCALLTYPE GridElement::get_accParent(IDispatch** parent) {
  return With(
      ChildSelf(), [&](GridAccessSource& source, GridElement& e) { return e.Parent(source, parent); },
      parent);
}

HRESULT STDMETHODCALLTYPE GridElement::get_accChildCount(long* count) {
  return With(
      ChildSelf(),
      [&](GridAccessSource& source, GridElement& e) {
        *count = e.ChildCount(source.Model());
        return S_OK;
      },
      count);
}

HRESULT STDMETHODCALLTYPE GridElement::get_accChild(VARIANT child, IDispatch** object) {
  return Answering(
      [&] {
        if (IsChildId(child) && child.lVal == CHILDID_SELF) return E_INVALIDARG;
        return With(child, [&](GridAccessSource&, GridElement& e) {
          e.AddRef();
          *object = &e;
          return S_OK;
        });
      },
      object);
}

HRESULT STDMETHODCALLTYPE GridElement::get_accName(VARIANT child, BSTR* name) {
  return With(
      child, [&](GridAccessSource& source, GridElement& e) { return e.Name(source, name); }, name);
}

HRESULT STDMETHODCALLTYPE GridElement::get_accValue(VARIANT child, BSTR* value) {
  return With(
      child, [&](GridAccessSource& source, GridElement& e) { return e.Value(source, value); }, value);
}

HRESULT STDMETHODCALLTYPE GridElement::get_accRole(VARIANT child, VARIANT* role) {
  return With(
      child, [&](GridAccessSource& source, GridElement& e) { return AnswerNumber(e.Role(source), role); },
      role);
}

HRESULT STDMETHODCALLTYPE GridElement::get_accState(VARIANT child, VARIANT* state) {
  return With(
      child,
      [&](GridAccessSource& source, GridElement& e) {
        HWND window = source.Window();
        return AnswerNumber(e.State(source, ::GetFocus() == window) | WindowStateFlags(window), state);
      },
      state);
}

HRESULT STDMETHODCALLTYPE GridElement::get_accFocus(VARIANT* focused) {
  return With(
      ChildSelf(), [&](GridAccessSource& source, GridElement& e) { return e.Focus(source, focused); },
      focused);
}

HRESULT STDMETHODCALLTYPE GridElement::get_accDefaultAction(VARIANT child, BSTR* action) {
  return With(
      child, [&](GridAccessSource& source, GridElement& e) { return e.DefaultAction(source, action); },
      action);
}

HRESULT STDMETHODCALLTYPE GridElement::accDoDefaultAction(VARIANT child) {
  return With(child, [&](GridAccessSource& source, GridElement& e) { return e.DoDefaultAction(source); });
}

HRESULT STDMETHODCALLTYPE GridElement::accSelect(long flags, VARIANT child) {
  return With(child, [&](GridAccessSource& source, GridElement& e) { return e.Select(source, flags); });
}

HRESULT STDMETHODCALLTYPE GridElement::accLocation(long* left, long* top, long* width, long* height,
                                                   VARIANT child) {
  return With(
      child,
      [&](GridAccessSource& source, GridElement& e) {
        const std::optional<RECT> place = e.Location(source);
        if (!place) return S_FALSE;  // scrolled out of view
        return AnswerRectangle(*place, left, top, width, height);
      },
      left, top, width, height);
}

HRESULT STDMETHODCALLTYPE GridElement::accNavigate(long direction, VARIANT start, VARIANT* end) {
  return With(
      start,
      [&](GridAccessSource& source, GridElement& e) {
        const ComRef<GridElement> to = e.Navigate(source, direction);
        if (!to) return AnswerNothing(end);
        return AnswerObject(to.Get(), end);
      },
      end);
}

HRESULT STDMETHODCALLTYPE GridElement::accHitTest(long x, long y, VARIANT* found) {
  return With(
      ChildSelf(),
      [&](GridAccessSource& source, GridElement& e) {
        const POINT point{static_cast<LONG>(x), static_cast<LONG>(y)};
        const RECT client = ClientOnScreen(source.Window());
        if (!::PtInRect(&client, point)) return AnswerNothing(found);
        return e.HitTest(source.CellAt(point), found);
      },
      found);
}

RECT ClientOnScreen(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return client;
}

}  // namespace kavel::win32
