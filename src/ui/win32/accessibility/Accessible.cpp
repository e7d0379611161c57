#include "ui/win32/accessibility/Accessible.h"

namespace kavel::win32 {

HRESULT STDMETHODCALLTYPE AccessibleObject::QueryInterface(REFIID id, void** object) {
  if (object == nullptr) return E_POINTER;
  if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE AccessibleObject::AddRef() {
  return static_cast<ULONG>(::InterlockedIncrement(&references_));
}

ULONG STDMETHODCALLTYPE AccessibleObject::Release() {
  const LONG left = ::InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT STDMETHODCALLTYPE AccessibleObject::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE AccessibleObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info != nullptr) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE AccessibleObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE AccessibleObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                                   EXCEPINFO*, UINT*) {
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE AccessibleObject::get_accDescription(VARIANT, BSTR* description) {
  if (description != nullptr) *description = nullptr;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT STDMETHODCALLTYPE AccessibleObject::get_accHelp(VARIANT, BSTR* help) {
  if (help != nullptr) *help = nullptr;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT STDMETHODCALLTYPE AccessibleObject::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
  if (file != nullptr) *file = nullptr;
  if (topic != nullptr) *topic = -1;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT STDMETHODCALLTYPE AccessibleObject::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
  if (shortcut != nullptr) *shortcut = nullptr;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT STDMETHODCALLTYPE AccessibleObject::get_accSelection(VARIANT* selected) {
  if (selected != nullptr) selected->vt = VT_EMPTY;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT STDMETHODCALLTYPE AccessibleObject::put_accName(VARIANT, BSTR) {
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT STDMETHODCALLTYPE AccessibleObject::put_accValue(VARIANT, BSTR) {
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT AnswerText(const std::wstring& text, BSTR* out) {
  *out = ::SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT AnswerNumber(LONG number, VARIANT* out) {
  out->vt = VT_I4;
  out->lVal = number;
  return S_OK;
}

HRESULT AnswerObject(IAccessible* object, VARIANT* out) {
  if (object == nullptr) return AnswerNothing(out);
  out->vt = VT_DISPATCH;
  out->pdispVal = object;
  object->AddRef();
  return S_OK;
}

HRESULT AnswerNothing(VARIANT* out) {
  out->vt = VT_EMPTY;
  return S_FALSE;
}

HRESULT AnswerRectangle(const RECT& rect, long* left, long* top, long* width, long* height) {
  *left = rect.left;
  *top = rect.top;
  *width = rect.right - rect.left;
  *height = rect.bottom - rect.top;
  return S_OK;
}

HRESULT WindowObjectOf(HWND window, IDispatch** parent) {
  return ::CreateStdAccessibleObject(window, OBJID_WINDOW, __uuidof(IDispatch),
                                     reinterpret_cast<void**>(parent));
}

LRESULT ResultForClient(WPARAM wParam, IAccessible* object) {
  return ::LresultFromObject(__uuidof(IAccessible), wParam, object);
}

}  // namespace kavel::win32
