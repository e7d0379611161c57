#pragma once
// The two services of the site's data transport, by the key names that the service control manager and
// net.exe know them by: the queue and the scheduler.
namespace kavel {

inline constexpr const wchar_t* kQueueService = L"ZIZU";
inline constexpr const wchar_t* kSchedulerService = L"DA_DevidederUvi";

}  // namespace kavel
