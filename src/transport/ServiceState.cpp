// The state of the two transport services, as codes and as the coloured labels of the Transport page.
#include <cstdint>
#include <string>

#include "../app/Unit1.h"

namespace kavel {

namespace {

// The current-state values of the service control manager.
constexpr std::uint32_t kStopped = 1;
constexpr std::uint32_t kStartPending = 2;
constexpr std::uint32_t kRunning = 4;
constexpr std::uint32_t kContinuePending = 5;
constexpr std::uint32_t kPausePending = 6;
constexpr std::uint32_t kPaused = 7;

const wchar_t* StateText(int code) {
  switch (code) {
    case 1:
      return L"Служба запущена.";
    case 0:
      return L"Служба не запущена.";
    case -1:
      return L"Служба не найдена";
    case -2:
      return L"Идет запуск службы.";
    case -3:
      return L"Ожидается возобновление работы службы.";
    case -4:
      return L"Идет приостановка службы.";
    case -5:
      return L"Служба приостановлена.";
    default:
      return L"Статус службы не известен";
  }
}

void ShowState(TLabel& label, int code) {
  label.Caption = StateText(code);
  if (code == 0) label.Font.Color = clBlue;
  if (code == 1) label.Font.Color = clGreen;
}

}  // namespace

int TForm1::ServiceState(const std::wstring& ServiceName) {
  const auto state = ports_.services.CurrentState(ServiceName);
  if (!state) return -1;
  switch (*state) {
    case kStopped:
      return 0;
    case kRunning:
      return 1;
    case kStartPending:
      return -2;
    case kContinuePending:
      return -3;
    case kPausePending:
      return -4;
    case kPaused:
      return -5;
    default:
      return -6;
  }
}

void TForm1::RefreshServiceLabels() {
  const int queue = ServiceState(L"ZIZU");
  const int scheduler = ServiceState(L"DA_DevidederUvi");
  Label7.Font.Color = clRed;
  Label9.Font.Color = clRed;
  ShowState(Label7, scheduler);
  ShowState(Label9, queue);
}

}  // namespace kavel
