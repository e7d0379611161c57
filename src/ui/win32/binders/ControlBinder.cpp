#include "Binders.h"

#include "ControlBinder.h"

#include "ControlMessages.h"

namespace kavel::win32 {

HWND ControlBinder::Create(int id) {
  id_ = id;
  window_ = Make();
  return window_;
}

void ControlBinder::ApplyFont() {
  SetControlFont(window_, Font());
}

HWND ControlBinder::ParentWindow() const {
  const TControl* parent = control_.Parent();
  return parent == nullptr ? host_.FormWindow() : host_.WindowOf(*parent);
}

HWND ControlBinder::MakeWindow(DWORD exStyle, const wchar_t* className, const std::wstring& text,
                               DWORD style) const {
  const DWORD common = WS_CHILD | WS_CLIPSIBLINGS | (control_.Visible ? WS_VISIBLE : 0u) |
                       (control_.Enabled ? 0u : static_cast<DWORD>(WS_DISABLED));
  return MakeWindowStyled(exStyle, className, text, common | style, ParentWindow());
}

HWND ControlBinder::MakeWindowStyled(DWORD exStyle, const wchar_t* className, const std::wstring& text,
                                     DWORD style, HWND parent) const {
  return ::CreateWindowExW(exStyle, className, text.c_str(), style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), host_.Instance(), &host_);
}

void ControlBinder::Mirror(PropId what) {
  switch (what) {
    case PropId::Enabled:
      ::EnableWindow(window_, control_.Enabled ? TRUE : FALSE);
      break;
    case PropId::Visible:
      ::ShowWindow(window_, control_.Visible ? SW_SHOWNA : SW_HIDE);
      break;
    case PropId::FontColor:
      ::InvalidateRect(window_, nullptr, TRUE);
      break;
    case PropId::Bounds:
      host_.Place(control_);
      break;
    case PropId::Caption:
      if (const auto* captioned = dynamic_cast<const TCaptioned*>(&control_); captioned != nullptr) {
        ::SetWindowTextW(window_, captioned->Caption.get().c_str());
        ::InvalidateRect(window_, nullptr, TRUE);
      }
      break;
    default:
      break;
  }
}

}  // namespace kavel::win32
