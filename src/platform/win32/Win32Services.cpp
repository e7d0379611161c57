#include <windows.h>

#include "platform/win32/Handles.h"
#include "platform/win32/Win32Services.h"

namespace kavel::win32 {

// CurrentState returns the system's number unconverted, so the port's constants must equal the
// Windows values.
static_assert(kManagerStopped == SERVICE_STOPPED && kManagerStartPending == SERVICE_START_PENDING &&
              kManagerStopPending == SERVICE_STOP_PENDING && kManagerRunning == SERVICE_RUNNING &&
              kManagerContinuePending == SERVICE_CONTINUE_PENDING &&
              kManagerPausePending == SERVICE_PAUSE_PENDING && kManagerPaused == SERVICE_PAUSED);

std::optional<std::uint32_t> Win32Services::CurrentState(const std::wstring& serviceName) {
  if (!manager_) manager_.Reset(::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
  if (!manager_) return std::nullopt;
  const ServiceHandle service{::OpenServiceW(manager_.Get(), serviceName.c_str(), SERVICE_QUERY_STATUS)};
  if (!service) return std::nullopt;
  SERVICE_STATUS status{};
  if (!::QueryServiceStatus(service.Get(), &status)) return std::nullopt;
  return status.dwCurrentState;
}

}  // namespace kavel::win32
