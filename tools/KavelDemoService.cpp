// A tiny Windows service for the demo site and the Windows tests: it stands in for the site's transport
// services, so that the tool's probe and restart meet a real service control manager.
//
//   KavelDemoService.exe install <name> [options]   registers the service <name> (or re-registers it)
//   KavelDemoService.exe uninstall <name>           stops it if it runs and deletes it
//
// Options, kept in the registered command line and read when the service manager starts it:
//   --start-delay=<ms>   report "start pending" for so long before running
//   --stop-delay=<ms>    report "stop pending" for so long before stopping
//   --stop-answer-after=<file>  answer a stop request only once <file> exists (at most a minute later), as a
//                        service busy finishing its work does: whoever asked waits meanwhile
//   --refuse-start       fail every start: the service goes back to stopped with an error
//   --pausable           accept pause and continue
// By default the service starts and stops at once.
#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/win32/Handles.h"

namespace {

using kavel::win32::KernelHandle;
using kavel::win32::ServiceHandle;

struct Options {
  std::wstring name;
  DWORD startDelay = 0;
  DWORD stopDelay = 0;
  std::wstring stopAnswerAfter;
  bool refuseStart = false;
  bool pausable = false;
};

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
  return text.rfind(prefix, 0) == 0;
}

// Fills the options from arguments; false at the first one that is not an option.
bool ParseOptions(const std::vector<std::wstring>& arguments, Options& options) {
  for (const auto& argument : arguments) {
    if (StartsWith(argument, L"--service=")) {
      options.name = argument.substr(10);
    } else if (StartsWith(argument, L"--start-delay=")) {
      options.startDelay = std::wcstoul(argument.c_str() + 14, nullptr, 10);
    } else if (StartsWith(argument, L"--stop-delay=")) {
      options.stopDelay = std::wcstoul(argument.c_str() + 13, nullptr, 10);
    } else if (StartsWith(argument, L"--stop-answer-after=")) {
      options.stopAnswerAfter = argument.substr(20);
    } else if (argument == L"--refuse-start") {
      options.refuseStart = true;
    } else if (argument == L"--pausable") {
      options.pausable = true;
    } else {
      std::fwprintf(stderr, L"KavelDemoService: unknown option %ls\n", argument.c_str());
      return false;
    }
  }
  return true;
}

// What one run of the service shares between its main thread and the control handler.
struct Service {
  Options options;
  SERVICE_STATUS_HANDLE statusHandle = nullptr;
  SERVICE_STATUS status{};
  KernelHandle stopRequested{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  DWORD checkPoint = 0;

  void Report(DWORD state, DWORD exitCode = NO_ERROR, DWORD waitHint = 0) {
    status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    status.dwCurrentState = state;
    status.dwControlsAccepted = 0;
    if (state == SERVICE_RUNNING || state == SERVICE_PAUSED) {
      status.dwControlsAccepted =
          SERVICE_ACCEPT_STOP | (options.pausable ? SERVICE_ACCEPT_PAUSE_CONTINUE : 0);
    }
    status.dwWin32ExitCode = exitCode == NO_ERROR ? NO_ERROR : ERROR_SERVICE_SPECIFIC_ERROR;
    status.dwServiceSpecificExitCode = exitCode;
    status.dwWaitHint = waitHint;
    const bool pending = state == SERVICE_START_PENDING || state == SERVICE_STOP_PENDING;
    status.dwCheckPoint = pending ? ++checkPoint : 0;
    ::SetServiceStatus(statusHandle, &status);
  }
};

DWORD WINAPI Control(DWORD control, DWORD, void*, void* context) {
  auto& service = *static_cast<Service*>(context);
  switch (control) {
    case SERVICE_CONTROL_STOP:
      if (!service.options.stopAnswerAfter.empty()) {
        const wchar_t* release = service.options.stopAnswerAfter.c_str();
        for (int waited = 0; waited < 60000 && ::GetFileAttributesW(release) == INVALID_FILE_ATTRIBUTES;
             waited += 50)
          ::Sleep(50);
      }
      service.Report(SERVICE_STOP_PENDING, NO_ERROR, service.options.stopDelay + 1000);
      ::SetEvent(service.stopRequested.Get());
      return NO_ERROR;
    case SERVICE_CONTROL_PAUSE:
      if (!service.options.pausable) return ERROR_CALL_NOT_IMPLEMENTED;
      service.Report(SERVICE_PAUSED);
      return NO_ERROR;
    case SERVICE_CONTROL_CONTINUE:
      if (!service.options.pausable) return ERROR_CALL_NOT_IMPLEMENTED;
      service.Report(SERVICE_RUNNING);
      return NO_ERROR;
    case SERVICE_CONTROL_INTERROGATE:
      ::SetServiceStatus(service.statusHandle, &service.status);
      return NO_ERROR;
    default:
      return ERROR_CALL_NOT_IMPLEMENTED;
  }
}

std::vector<std::wstring> ProcessArguments() {
  std::vector<std::wstring> arguments;
  for (int i = 1; i < __argc; ++i) arguments.emplace_back(__wargv[i]);
  return arguments;
}

void WINAPI ServiceMain(DWORD, LPWSTR*) {
  Service service;
  // The behaviour comes from the registered command line, which the process was started with.
  ParseOptions(ProcessArguments(), service.options);
  service.statusHandle = ::RegisterServiceCtrlHandlerExW(service.options.name.c_str(), Control, &service);
  if (!service.statusHandle) return;
  service.Report(SERVICE_START_PENDING, NO_ERROR, service.options.startDelay + 1000);
  if (service.options.startDelay) ::Sleep(service.options.startDelay);
  if (service.options.refuseStart) {
    service.Report(SERVICE_STOPPED, 1);
    return;
  }
  service.Report(SERVICE_RUNNING);
  ::WaitForSingleObject(service.stopRequested.Get(), INFINITE);
  if (service.options.stopDelay) ::Sleep(service.options.stopDelay);
  service.Report(SERVICE_STOPPED);
}

std::wstring ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

int Fail(const wchar_t* what) {
  std::fwprintf(stderr, L"KavelDemoService: %ls failed, error %lu\n", what, ::GetLastError());
  return 1;
}

bool WaitForState(SC_HANDLE service, DWORD wanted, DWORD timeoutMilliseconds) {
  for (DWORD waited = 0;; waited += 50) {
    SERVICE_STATUS status{};
    if (!::QueryServiceStatus(service, &status)) return false;
    if (status.dwCurrentState == wanted) return true;
    if (waited >= timeoutMilliseconds) return false;
    ::Sleep(50);
  }
}

int Install(const std::wstring& name, const std::vector<std::wstring>& options) {
  Options parsed;
  if (!ParseOptions(options, parsed)) return 2;
  std::wstring commandLine = L"\"" + ExecutablePath() + L"\" --service=" + name;
  for (const auto& option : options) commandLine += L" " + option;

  const ServiceHandle manager{::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS)};
  if (!manager) return Fail(L"OpenSCManagerW");
  const ServiceHandle created{::CreateServiceW(manager.Get(), name.c_str(), name.c_str(), SERVICE_ALL_ACCESS,
                                               SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START,
                                               SERVICE_ERROR_IGNORE, commandLine.c_str(), nullptr, nullptr,
                                               nullptr, nullptr, nullptr)};
  if (created) return 0;
  if (::GetLastError() != ERROR_SERVICE_EXISTS) return Fail(L"CreateServiceW");
  // Already there: take the new behaviour, which applies from its next start.
  const ServiceHandle existing{::OpenServiceW(manager.Get(), name.c_str(), SERVICE_CHANGE_CONFIG)};
  if (!existing) return Fail(L"OpenServiceW");
  if (!::ChangeServiceConfigW(existing.Get(), SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START,
                              SERVICE_ERROR_IGNORE, commandLine.c_str(), nullptr, nullptr, nullptr, nullptr,
                              nullptr, name.c_str())) {
    return Fail(L"ChangeServiceConfigW");
  }
  return 0;
}

int Uninstall(const std::wstring& name) {
  const ServiceHandle manager{::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS)};
  if (!manager) return Fail(L"OpenSCManagerW");
  const ServiceHandle service{
      ::OpenServiceW(manager.Get(), name.c_str(), SERVICE_STOP | SERVICE_QUERY_STATUS | DELETE)};
  if (!service) return ::GetLastError() == ERROR_SERVICE_DOES_NOT_EXIST ? 0 : Fail(L"OpenServiceW");
  SERVICE_STATUS status{};
  if (::ControlService(service.Get(), SERVICE_CONTROL_STOP, &status))
    WaitForState(service.Get(), SERVICE_STOPPED, 30000);
  if (!::DeleteService(service.Get())) return Fail(L"DeleteService");
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::vector<std::wstring> arguments(argv + 1, argv + argc);
  if (arguments.size() >= 2 && arguments[0] == L"install") {
    return Install(arguments[1], {arguments.begin() + 2, arguments.end()});
  }
  if (arguments.size() == 2 && arguments[0] == L"uninstall") return Uninstall(arguments[1]);
  if (!arguments.empty() && StartsWith(arguments[0], L"--service=")) {
    Options options;
    if (!ParseOptions(arguments, options)) return 2;
    std::wstring name = options.name;
    const SERVICE_TABLE_ENTRYW table[] = {{name.data(), ServiceMain}, {nullptr, nullptr}};
    if (!::StartServiceCtrlDispatcherW(table)) return Fail(L"StartServiceCtrlDispatcherW");
    return 0;
  }
  std::fwprintf(stderr,
                L"usage: KavelDemoService install <name> [--start-delay=ms] [--stop-delay=ms] "
                L"[--stop-answer-after=file] [--refuse-start] [--pausable]\n       KavelDemoService "
                L"uninstall <name>\n");
  return 2;
}
