#pragma once
// The one move-only owner of a system handle (Windows, ODBC): the handle type, its close function and its
// invalid value are template arguments, so every kind of handle is closed exactly once and never when it was
// not obtained.
#include <utility>

namespace kavel {

// The invalid value of the many kinds of handle that are null when they were not obtained.
template <class Handle>
constexpr Handle NullOf() noexcept {
  return Handle{};
}

template <class Handle, auto Close, auto Invalid>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, Invalid())) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.handle_, Invalid()));
    return *this;
  }
  ~UniqueHandle() { Reset(); }

  Handle Get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return handle_ != Invalid(); }
  void Reset(Handle handle = Invalid()) noexcept {
    if (handle_ != Invalid()) Close(handle_);
    handle_ = handle;
  }
  Handle Release() noexcept { return std::exchange(handle_, Invalid()); }

 private:
  Handle handle_ = Invalid();
};

}  // namespace kavel
