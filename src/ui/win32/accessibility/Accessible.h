#pragma once
// The body that every accessible object of the window shares (MSAA's IAccessible): its reference count,
// IUnknown and IDispatch, "not offered" for every property that an object leaves out, and the small answers
// that each method writes. An object whose control is gone answers RPC_E_DISCONNECTED, as a proxy whose
// server has gone does; nothing it holds points into the control.
#include <windows.h>

#include <oleacc.h>

#include <new>
#include <string>
#include <utility>

#include "ui/win32/accessibility/ComRef.h"
#include "ui/win32/toolkit/PrivateMessages.h"

namespace kavel::win32 {

class AccessibleObject : public IAccessible {
 public:
  AccessibleObject(const AccessibleObject&) = delete;
  AccessibleObject& operator=(const AccessibleObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // No type information: assistive tools call IAccessible's own methods.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* wrongArgument) override;

  // What none of our objects offers.
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

 protected:
  AccessibleObject() = default;
  virtual ~AccessibleObject() = default;

 private:
  LONG references_ = 1;
};

// A new object of the kind, with the one reference that the caller gets; COM's counting owns it from then on.
template <class Kind, class... Arguments>
ComRef<Kind> NewAccessible(Arguments&&... arguments) {
  return ComRef<Kind>(new Kind(std::forward<Arguments>(arguments)...));
}

// True when the VARIANT is a child id; CHILDID_SELF names the object itself.
inline bool IsChildId(const VARIANT& child) {
  return child.vt == VT_I4;
}

// The child id of the object itself, for the methods that take none.
inline VARIANT ChildSelf() {
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

// The answers, each written into the caller's out argument.
HRESULT AnswerText(const std::wstring& text, BSTR* out);
HRESULT AnswerNumber(LONG number, VARIANT* out);
// The object, with a reference of the caller's own.
HRESULT AnswerObject(IAccessible* object, VARIANT* out);
// Nothing there: S_FALSE with an empty VARIANT.
HRESULT AnswerNothing(VARIANT* out);
HRESULT AnswerRectangle(const RECT& rect, long* left, long* top, long* width, long* height);

// Runs the body of a method: nothing escapes into the system's code.
template <class Body>
HRESULT Guarded(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

// An out argument emptied, so that a caller who frees what a failed call left frees nothing.
inline void Empty(BSTR& out) {
  out = nullptr;
}
inline void Empty(VARIANT& out) {
  out.vt = VT_EMPTY;
}
inline void Empty(IDispatch*& out) {
  out = nullptr;
}
inline void Empty(long& out) {
  out = 0;
}

// The start of every method with out arguments: E_POINTER when one is missing; else each emptied and the body
// run guarded.
template <class Body, class... Out>
HRESULT Answering(Body&& body, Out*... out) noexcept {
  if (((out == nullptr) || ...)) return E_POINTER;
  (Empty(*out), ...);
  return Guarded(std::forward<Body>(body));
}

// The window object (OBJID_WINDOW) of a control, which the system makes: the parent of its client object.
HRESULT WindowObjectOf(HWND window, IDispatch** parent);

// The states that an object takes from the window that shows it: hidden, disabled.
inline LONG WindowStateFlags(HWND window) {
  LONG flags = 0;
  if (!::IsWindowVisible(window)) flags |= STATE_SYSTEM_INVISIBLE;
  if (!::IsWindowEnabled(window)) flags |= STATE_SYSTEM_UNAVAILABLE;
  return flags;
}

// An assistive tool's default action (accDoDefaultAction) is done once the tool has its answer: the tool, in
// another process, waits for it, and the action may run a handler that shows a modal box. The control posts
// itself kAccessibleAction, with what the action needs in wParam, and acts as it arrives.
inline void ActAfterAnswer(HWND control, WPARAM what = 0) {
  ::PostMessageW(control, kAccessibleAction, what, 0);
}

// Hands an object to the client that sent WM_GETOBJECT.
LRESULT ResultForClient(WPARAM wParam, IAccessible* object);

// The object id that WM_GETOBJECT asks for.
inline LONG ObjectIdOf(LPARAM lParam) {
  return static_cast<LONG>(static_cast<DWORD>(lParam));
}

}  // namespace kavel::win32
