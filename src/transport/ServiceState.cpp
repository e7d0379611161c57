// The state of the two transport services, as codes and as the coloured labels of the Transport page.
#include <string>

#include "app/Unit1.h"
#include "transport/ServiceCode.h"
#include "transport/TransportServices.h"

namespace kavel {

namespace {

const wchar_t* StateText(ServiceCode code) {
  switch (code) {
    case kServiceRunning:
      return L"Служба запущена.";
    case kServiceStopped:
      return L"Служба не запущена.";
    case kServiceNotFound:
      return L"Служба не найдена";
    case kServiceStartPending:
      return L"Идет запуск службы.";
    case kServiceContinuePending:
      return L"Ожидается возобновление работы службы.";
    case kServicePausePending:
      return L"Идет приостановка службы.";
    case kServicePaused:
      return L"Служба приостановлена.";
    // Also the text for kServiceStateUnknown, which has no case of its own.
    default:
      return L"Статус службы не известен";
  }
}

// Sets a colour only for a stopped or running service. In other states the label keeps the colour
// it had, so the caller must set the default first.
void ShowState(TLabel& label, ServiceCode code) {
  label.Caption = StateText(code);
  if (code == kServiceStopped) label.Font.Color = clBlue;
  if (code == kServiceRunning) label.Font.Color = clGreen;
}

}  // namespace

ServiceCode TForm1::ServiceState(const std::wstring& ServiceName) {
  const auto state = ports_.services.CurrentState(ServiceName);
  // No answer is a code of its own, apart from stopped: the restart ends on it, while a stopped
  // scheduler is started.
  if (!state) return kServiceNotFound;
  switch (*state) {
    case kManagerStopped:
      return kServiceStopped;
    case kManagerRunning:
      return kServiceRunning;
    case kManagerStartPending:
      return kServiceStartPending;
    case kManagerContinuePending:
      return kServiceContinuePending;
    case kManagerPausePending:
      return kServicePausePending;
    case kManagerPaused:
      return kServicePaused;
    // A service that is still stopping ends up here. Button2Click therefore does not take it for
    // stopped and gives the scheduler a longer pause instead of a start command.
    default:
      return kServiceStateUnknown;
  }
}

void TForm1::RefreshServiceLabels() {
  const ServiceCode queue = ServiceState(kQueueService);
  const ServiceCode scheduler = ServiceState(kSchedulerService);
  Label7.Font.Color = clRed;
  Label9.Font.Color = clRed;
  ShowState(Label7, scheduler);
  ShowState(Label9, queue);
}

}  // namespace kavel
