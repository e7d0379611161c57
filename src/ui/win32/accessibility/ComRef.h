#pragma once
// The owner of one reference to a COM object: released exactly once, copied with a reference of its own.
#include <type_traits>
#include <utility>

namespace kavel::win32 {

template <class Interface>
class ComRef {
 public:
  ComRef() = default;
  // Takes over the reference that the caller holds.
  explicit ComRef(Interface* owned) noexcept : object_(owned) {}
  ComRef(const ComRef& other) noexcept : object_(other.object_) {
    if (object_ != nullptr) object_->AddRef();
  }
  ComRef(ComRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  // Takes over the reference to an object of a derived interface or class.
  template <class Derived>
  ComRef(ComRef<Derived>&& other) noexcept
      requires(!std::is_same_v<Derived, Interface> && std::is_convertible_v<Derived*, Interface*>)
      : object_(other.Detach()) {}
  ComRef& operator=(ComRef other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~ComRef() { Reset(); }

  Interface* Get() const noexcept { return object_; }
  Interface* operator->() const noexcept { return object_; }
  explicit operator bool() const noexcept { return object_ != nullptr; }
  // For a function that hands out a reference through its last argument.
  Interface** Put() noexcept {
    Reset();
    return &object_;
  }
  // Gives the reference to the caller.
  Interface* Detach() noexcept { return std::exchange(object_, nullptr); }
  void Reset() noexcept {
    if (object_ != nullptr) std::exchange(object_, nullptr)->Release();
  }

 private:
  Interface* object_ = nullptr;
};

}  // namespace kavel::win32
