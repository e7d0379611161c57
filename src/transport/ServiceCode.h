#pragma once
// The tool's own code for the state of a transport service: what ServiceState makes of the service control
// manager's answer, what the labels show and what the restart decides by.
//
// An unscoped enum over int, not an enum class: the code is the window's signed integer (ServiceState returns
// it, and its callers compare it with plain numbers), so it converts to int where it is read as one.
namespace kavel {

enum ServiceCode : int {
  kServiceRunning = 1,
  kServiceStopped = 0,
  kServiceNotFound = -1,  // not installed, or the manager or the service cannot be asked
  kServiceStartPending = -2,
  kServiceContinuePending = -3,
  kServicePausePending = -4,
  kServicePaused = -5,
  kServiceStateUnknown = -6,  // stop pending, and any other state
};

}  // namespace kavel
