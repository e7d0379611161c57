#include "ui/win32/window/BinderSet.h"

#include "ui/win32/binders/MakeBinder.h"

namespace kavel::win32 {

BinderSet::BinderSet(BinderHost& host, const std::vector<TControl*>& controls) {
  binders_.resize(controls.size());
  for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
    index_[controls[i]] = i;
    binders_[i] = MakeBinder(host, *controls[i]);
  }
}

ControlBinder* BinderSet::Of(const TControl& control) const {
  const auto found = index_.find(&control);
  return found == index_.end() ? nullptr : binders_[found->second].get();
}

ControlBinder* BinderSet::Of(HWND window) const {
  if (window == nullptr) return nullptr;
  const int index = ::GetDlgCtrlID(window) - kFirstId;
  if (index < 0 || index >= static_cast<int>(binders_.size())) return nullptr;
  ControlBinder* binder = binders_[index].get();
  return binder != nullptr && binder->Window() == window ? binder : nullptr;
}

}  // namespace kavel::win32
