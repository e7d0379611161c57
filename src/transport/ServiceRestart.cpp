// Restarting the two transport services through net.exe, in the order the transport needs.
#include <optional>
#include <string>

#include "app/BusyPanel.h"
#include "app/ErrorBox.h"
#include "app/Unit1.h"
#include "transport/ServiceCode.h"
#include "transport/TransportServices.h"

namespace kavel {

namespace {

constexpr unsigned kCommandTimeout = 60000;  // ms; a command still running then is left to itself
constexpr unsigned kSettlePause = 1000;
constexpr unsigned kSchedulerBusyPause = 3000;

// A transport service as the restart names it: its key name for the probe and net.exe, and what the status
// line says of it (where the queue service is called ZEVA).
struct RestartedService {
  const wchar_t* name;
  const wchar_t* stopping;
  const wchar_t* starting;
  const wchar_t* notFound;
};

constexpr RestartedService kQueue{kQueueService, L"Остановк службы ZEVA", L"Запуск службы ZEVA",
                                  L"Служба ZEVA не найдена"};
constexpr RestartedService kScheduler{kSchedulerService, L"Остановк службы DA_DevidederUvi",
                                      L"Запуск службы DA_DevidederUvi", L"Служба DA_DevidederUvi не найдена"};

// The services stop one after the other in this order; one not found ends the restart before the next.
constexpr RestartedService kStopOrder[] = {kQueue, kScheduler};

void Run(TForm1& form, const std::wstring& net, const wchar_t* verb, const RestartedService& service) {
  form.RunHidden(net, verb + (L" " + std::wstring(service.name)));
}

// The service's code; nothing when it is not found, which the status line then says.
std::optional<ServiceCode> Probe(TForm1& form, const RestartedService& service) {
  const ServiceCode code = form.ServiceState(service.name);
  if (code != kServiceNotFound) return code;
  form.StatusBar1.SimpleText = service.notFound;
  return std::nullopt;
}

// Stops the service when it runs; false when it is not found. A service in any other state is left as it is.
bool StopWhenRunning(TForm1& form, const std::wstring& net, const RestartedService& service) {
  const auto code = Probe(form, service);
  if (!code) return false;
  if (*code == kServiceRunning) {
    form.StatusBar1.SimpleText = service.stopping;
    Run(form, net, L"stop", service);
  }
  return true;
}

}  // namespace

void TForm1::RunHidden(const std::wstring& Program, const std::wstring& Arguments) {
  if (!ports_.processes.RunHidden(Program + L" " + Arguments, kCommandTimeout)) {
    ports_.toolkit.ShowMessage(ApplicationTitle(ports_.toolkit.ExeName()), L"Чета гдето не так!!!");
  }
}

void TForm1::Button2Click(TObject* /*Sender*/) {
  // By its full path in the system folder: a net.exe lying in the current folder must never run instead.
  const std::wstring net = L"\"" + ports_.processes.SystemFolder() + L"\\net.exe\"";

  // The labels are refreshed only when the sequence runs to its end, after the panel has gone.
  const bool ranToEnd = [&] {
    const BusyPanel busy(*this);
    StatusBar1.SimpleText = kQueue.stopping;
    for (const RestartedService& service : kStopOrder) {
      if (!StopWhenRunning(*this, net, service)) return false;
    }
    ports_.toolkit.Sleep(kSettlePause);

    const auto scheduler = Probe(*this, kScheduler);
    if (!scheduler) return false;
    if (*scheduler == kServiceStopped) {
      StatusBar1.SimpleText = kScheduler.starting;
      Run(*this, net, L"start", kScheduler);
    } else {
      ports_.toolkit.Sleep(kSchedulerBusyPause);
    }

    StatusBar1.SimpleText = kQueue.starting;
    Run(*this, net, L"start", kQueue);
    ports_.toolkit.Sleep(kSettlePause);

    const ServiceCode queueAfter = ServiceState(kQueue.name);
    const ServiceCode schedulerAfter = ServiceState(kScheduler.name);
    StatusBar1.SimpleText = queueAfter == kServiceRunning && schedulerAfter == kServiceRunning
                                ? L"Ok"
                                : L"Не удалось перезапустить службы";
    return true;
  }();
  if (ranToEnd) RefreshServiceLabels();
}

}  // namespace kavel
