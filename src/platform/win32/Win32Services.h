#pragma once
// The service control manager of the local machine.
#include "platform/Services.h"
#include "platform/win32/Handles.h"

namespace kavel::win32 {

class Win32Services : public Services {
 public:
  std::optional<std::uint32_t> CurrentState(const std::wstring& serviceName) override;

 private:
  // One connection to the manager, made at the first question and kept: every new one is a round trip to
  // the manager's process. A refused connection is asked for again the next time.
  ServiceHandle manager_;
};

}  // namespace kavel::win32
