#pragma once
// A property of a model control: reads like a plain value, and every write tells the observer,
// so that the real window mirrors the model without the logic knowing it exists.
#include <string>
#include <utility>
#include <vector>

namespace kavel {

class TControl;
class ModelGeometry;

// What changed; the binding mirrors that aspect of the control.
enum class PropId {
  Caption,
  Text,
  Enabled,
  Visible,
  FontColor,
  Bounds,
  Items,
  ItemIndex,
  DroppedDown,
  Cells,
  GridSize,
  ColWidths,
  CurrentCell,
  Scroll,
  ActivePage,
  Repaint,
};

class ModelObserver {
 public:
  virtual ~ModelObserver() = default;
  virtual void Changed(TControl& control, PropId what) = 0;
};

// What every control of one form shares: the observer slot and the list of controls in creation order.
struct ModelHub {
  ModelObserver* observer = nullptr;
  // Where the window shows the controls, while one does.
  const ModelGeometry* geometry = nullptr;
  std::vector<TControl*> controls;
  void Notify(TControl& control, PropId what) const {
    if (observer != nullptr) observer->Changed(control, what);
  }
};

template <class T>
class Prop {
 public:
  Prop(TControl& owner, PropId id, T initial = T{}) : owner_(owner), id_(id), value_(std::move(initial)) {}
  Prop(const Prop&) = delete;

  Prop& operator=(T value);
  Prop& operator=(const Prop& other) { return *this = other.value_; }

  operator const T&() const { return value_; }  // implicit: reads like a value
  const T& get() const { return value_; }
  const T* operator->() const { return &value_; }

  // Changes the value without telling the observer: for the binding, which writes back what the user did.
  void SetQuietly(T value) { value_ = std::move(value); }

 private:
  TControl& owner_;
  PropId id_;
  T value_;
};

template <class T>
bool operator==(const Prop<T>& a, const T& b) {
  return a.get() == b;
}

inline bool operator==(const Prop<std::wstring>& a, const wchar_t* b) {
  return a.get() == b;
}

}  // namespace kavel
