#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace kavel {

// The current-state values of the service control manager, its SERVICE_STOPPED to SERVICE_PAUSED
// (Win32Services checks each against the system's own). The port hands on whatever value the manager reports,
// also one not listed here, so its type stays a plain integer.
enum ServiceManagerState : std::uint32_t {
  kManagerStopped = 1,  // the others follow one by one, in the manager's order
  kManagerStartPending,
  kManagerStopPending,
  kManagerRunning,
  kManagerContinuePending,
  kManagerPausePending,
  kManagerPaused,
};

class Services {
 public:
  virtual ~Services() = default;
  // The service's current state as the service control manager reports it (a ServiceManagerState value), or
  // nothing when the manager or the service cannot be opened or the query fails.
  virtual std::optional<std::uint32_t> CurrentState(const std::wstring& serviceName) = 0;
};

}  // namespace kavel
