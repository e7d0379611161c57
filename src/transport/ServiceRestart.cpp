// Restarting the two transport services through net.exe, in the order the transport needs.
#include <string>

#include "../app/BusyPanel.h"
#include "../app/Unit1.h"

namespace kavel {

namespace {

constexpr unsigned kCommandTimeout = 60000;  // ms; a command still running then is left to itself
constexpr unsigned kSettlePause = 1000;
constexpr unsigned kSchedulerBusyPause = 3000;

constexpr int kRunning = 1;
constexpr int kStopped = 0;
constexpr int kNotFound = -1;

}  // namespace

void TForm1::RunHidden(const std::wstring& Program, const std::wstring& Arguments) {
  if (!ports_.processes.RunHidden(Program + L" " + Arguments, kCommandTimeout)) {
    ports_.toolkit.ShowMessage(L"Чета гдето не так!!!");
  }
}

void TForm1::Button2Click(TObject* /*Sender*/) {
  // By its full path in the system folder: a net.exe lying in the current folder must never run instead.
  const std::wstring net = L"\"" + ports_.processes.SystemFolder() + L"\\net.exe\"";

  // The labels are refreshed only when the sequence runs to its end, after the panel has gone.
  const bool ranToEnd = [&] {
    const BusyPanel busy(*this);
    StatusBar1.SimpleText = L"Остановк службы ZEVA";
    const int queue = ServiceState(L"ZIZU");
    if (queue == kNotFound) {
      StatusBar1.SimpleText = L"Служба ZEVA не найдена";
      return false;
    }
    if (queue == kRunning) {
      StatusBar1.SimpleText = L"Остановк службы ZEVA";
      RunHidden(net, L"stop ZIZU");
    }

    const int scheduler = ServiceState(L"DA_DevidederUvi");
    if (scheduler == kNotFound) {
      StatusBar1.SimpleText = L"Служба DA_DevidederUvi не найдена";
      return false;
    }
    if (scheduler == kRunning) {
      StatusBar1.SimpleText = L"Остановк службы DA_DevidederUvi";
      RunHidden(net, L"stop DA_DevidederUvi");
    }
    ports_.toolkit.Sleep(kSettlePause);

    const int schedulerNow = ServiceState(L"DA_DevidederUvi");
    if (schedulerNow == kNotFound) {
      StatusBar1.SimpleText = L"Служба DA_DevidederUvi не найдена";
      return false;
    }
    if (schedulerNow == kStopped) {
      StatusBar1.SimpleText = L"Запуск службы DA_DevidederUvi";
      RunHidden(net, L"start DA_DevidederUvi");
    } else {
      ports_.toolkit.Sleep(kSchedulerBusyPause);
    }

    StatusBar1.SimpleText = L"Запуск службы ZEVA";
    RunHidden(net, L"start ZIZU");
    ports_.toolkit.Sleep(kSettlePause);

    const int queueAfter = ServiceState(L"ZIZU");
    const int schedulerAfter = ServiceState(L"DA_DevidederUvi");
    StatusBar1.SimpleText =
        queueAfter == kRunning && schedulerAfter == kRunning ? L"Ok" : L"Не удалось перезапустить службы";
    return true;
  }();
  if (ranToEnd) RefreshServiceLabels();
}

}  // namespace kavel
