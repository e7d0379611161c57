#pragma once
// The one error type of the tool: a failure that leaves a handler carries a message text meant for the user.
#include <stdexcept>
#include <string>

namespace kavel {

class Error : public std::exception {
 public:
  explicit Error(std::wstring message) : message_(std::move(message)) {}
  const std::wstring& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return "kavel::Error"; }

 private:
  std::wstring message_;
};

}  // namespace kavel
