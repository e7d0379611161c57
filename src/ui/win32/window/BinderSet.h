#pragma once
// The binders of the form's controls, one per control of the model in the model's order (none for the form
// itself), and the lookups from a model control or a real window to its binder.
#include <windows.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "ui/win32/binders/ControlBinder.h"

namespace kavel::win32 {

class BinderSet {
 public:
  // The control id of the model's control at index i.
  static constexpr int kFirstId = 100;

  // One binder of its kind per control, none made yet.
  BinderSet(BinderHost& host, const std::vector<TControl*>& controls);

  ControlBinder* Of(const TControl& control) const;
  // The binder whose window this is; null for any other window.
  ControlBinder* Of(HWND window) const;
  int IdOf(const ControlBinder& binder) const { return kFirstId + index_.at(&binder.Control()); }

  // Every binder, in the model's order.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (const auto& binder : binders_) {
      if (binder != nullptr) visit(*binder);
    }
  }

 private:
  std::vector<std::unique_ptr<ControlBinder>> binders_;  // parallel to the model's controls
  std::unordered_map<const TControl*, int> index_;
};

}  // namespace kavel::win32
