#pragma once
// The service control manager of the local machine.
#include "platform/Services.h"

namespace kavel::win32 {

class Win32Services : public Services {
 public:
  std::optional<std::uint32_t> CurrentState(const std::wstring& serviceName) override;
};

}  // namespace kavel::win32
