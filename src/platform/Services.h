#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace kavel {

class Services {
 public:
  virtual ~Services() = default;
  // The service's current state as the service control manager reports it (SERVICE_RUNNING and its
  // siblings), or nothing when the manager or the service cannot be opened or the query fails.
  virtual std::optional<std::uint32_t> CurrentState(const std::wstring& serviceName) = 0;
};

}  // namespace kavel
