/*
 * Checks the button that restarts two dependent services through net.exe, branch by branch. Each
 * case sets the services' starting states and a function that plays the effect of a command,
 * clicks the button, and compares the complete log of probes, commands, pauses and window changes
 * with the expected road. The road depends on what the probes report, not on whether a command
 * succeeded. The expected logs are put together from shared pieces, so a change to one step's
 * order or wording shows up in several cases.
 */
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/FormFixture.h"
#include "support/ModelLog.h"

namespace kavel::test {
namespace {

// The state numbers that the Windows service manager reports.
constexpr std::uint32_t kStopped = 1;
constexpr std::uint32_t kStopPending = 3;
constexpr std::uint32_t kRunning = 4;
constexpr std::uint32_t kPaused = 7;
// The installed name, used in probes and commands; the status texts call the same service ZEVA.
const std::wstring Z = L"ZIZU";
const std::wstring D = L"DA_DevidederUvi";

// The log entry for one command with its time limit: Net(L"stop ZIZU") gives the quoted path, then
// stop ZIZU, then (60000 ms).
std::wstring Net(const std::wstring& arguments) {
  return L"run \"C:\\windows\\system32\\net.exe\" " + arguments + L" (60000 ms)";
}
std::wstring Status(const std::wstring& text) {
  return L"status " + text;
}
std::wstring Probe(const std::wstring& name) {
  return L"probe " + name;
}
const std::wstring kShown = L"Panel1 shown";
const std::wstring kHidden = L"Panel1 hidden";
const std::wstring kMessages = L"messages";
const std::wstring kBox = L"message: Чета гдето не так!!!";
// Compared character for character with what the window shows, so a change of wording there has to
// be repeated here.
const std::wstring kStopZ = L"Остановк службы ZEVA";
const std::wstring kStopD = L"Остановк службы DA_DevidederUvi";
const std::wstring kStartD = L"Запуск службы DA_DevidederUvi";
const std::wstring kStartZ = L"Запуск службы ZEVA";
const std::wstring kOk = L"Ok";
const std::wstring kFailed = L"Не удалось перезапустить службы";
const std::wstring kSleep1 = L"sleep 1000";
const std::wstring kSleep3 = L"sleep 3000";
// The label refresh that ends a full run.
std::vector<std::wstring> Labels(const std::wstring& label7, const std::wstring& label9) {
  // Both probes come before either label changes. Label7 belongs to DA_DevidederUvi and Label9 to
  // ZIZU, the reverse of the probing order.
  return {Probe(Z), Probe(D), L"Label7 " + label7, L"Label9 " + label9};
}

// What a command does to the services: "stop X" and "start X" unless the case says otherwise.
using World = std::function<void(FakeServices&, const std::wstring& action, const std::wstring& service)>;
// The well-behaved service: a stop leaves it stopped at once, and any other action leaves it
// running.
void Obey(FakeServices& services, const std::wstring& action, const std::wstring& service) {
  services.states[service] = action == L"stop" ? kStopped : kRunning;
}

struct RestartCase {
  const char* name;
  std::optional<std::uint32_t> zizu, scheduler;  // nothing: not installed
  bool canStart;
  World world;
  // Pieces of the log in order; the test joins them into one list before comparing.
  std::vector<std::vector<std::wstring>> expected;  // concatenated
};

class ServiceRestartTest : public FormTest {};

// The steps of a run as the log records them, so that each case reads as the road it takes.
const std::vector<std::wstring> kBegin = {kShown, kMessages, Status(kStopZ), Probe(Z)};
// Repeats the status line that kBegin already holds: it is set before the first probe and again
// just before the stop. These lists copy the strings defined above them, so they must stay below
// those definitions to be initialised after them.
const std::vector<std::wstring> kStopZizu = {Status(kStopZ), Net(L"stop ZIZU")};
const std::vector<std::wstring> kStopScheduler = {Status(kStopD), Net(L"stop DA_DevidederUvi")};
const std::vector<std::wstring> kStartScheduler = {Status(kStartD), Net(L"start DA_DevidederUvi")};
const std::vector<std::wstring> kStartZizu = {Status(kStartZ), Net(L"start ZIZU")};
// After ZIZU's start: a second's pause, both probed, the verdict, the panel hidden.
std::vector<std::wstring> End(const std::wstring& verdict) {
  // The verdict comes from these two fresh probes, so services that are running give Ok even if a
  // command failed on the way.
  return {kSleep1, Probe(Z), Probe(D), Status(verdict), kHidden};
}

// RunHidden returns normally after a failed start, so the message box is the only sign of it and
// the caller carries on.
TEST_F(ServiceRestartTest, ACommandThatCannotStartIsToldInABoxTitledWithTheApplicationsTitle) {
  processes.canStart = false;
  form.RunHidden(L"C:\\nowhere\\missing.exe", L"stop ZIZU");
  EXPECT_EQ(toolkit.messages, std::vector<std::wstring>{L"Чета гдето не так!!!"});
  EXPECT_EQ(toolkit.messageTitles, std::vector<std::wstring>{L"Kavel"});
}

// ZIZU is stopped only if it runs. The scheduler is stopped if it runs, then probed again after
// one second: if stopped it is started, if in another state the run waits three seconds and sends
// no start. A service that is not found ends the run at once, without a verdict or a label
// refresh.
TEST_F(ServiceRestartTest, RunsEachBranchInItsExactOrder) {
  const std::wstring running = L"Служба запущена.";
  const std::wstring stopped = L"Служба не запущена.";
  const RestartCase cases[] = {
      {"both running",
       kRunning,
       kRunning,
       true,
       Obey,
       {kBegin,
        kStopZizu,
        {Probe(D)},
        kStopScheduler,
        {kSleep1, Probe(D)},
        kStartScheduler,
        kStartZizu,
        End(kOk),
        Labels(running, running)}},
      {"both stopped",
       kStopped,
       kStopped,
       true,
       Obey,
       {kBegin,
        {Probe(D), kSleep1, Probe(D)},
        kStartScheduler,
        kStartZizu,
        End(kOk),
        Labels(running, running)}},
      {"both stopped, and neither will start",
       kStopped,
       kStopped,
       true,
       [](FakeServices&, const std::wstring&, const std::wstring&) {},
       {kBegin,
        {Probe(D), kSleep1, Probe(D)},
        kStartScheduler,
        kStartZizu,
        End(kFailed),
        Labels(stopped, stopped)}},
      {"ZIZU not installed",
       std::nullopt,
       kRunning,
       true,
       Obey,
       {kBegin, {Status(L"Служба ZEVA не найдена"), kHidden}}},
      {"DA_DevidederUvi not installed",
       kRunning,
       std::nullopt,
       true,
       Obey,
       {kBegin, kStopZizu, {Probe(D), Status(L"Служба DA_DevidederUvi не найдена"), kHidden}}},
      {"DA_DevidederUvi gone after its stop",
       kStopped,
       kRunning,
       true,
       [](FakeServices& services, const std::wstring&, const std::wstring& service) {
         // ZIZU is already stopped, so the first command is the scheduler's stop, and it makes the
         // service vanish. The second probe finds nothing, and ZIZU is not started either.
         services.states.erase(service);
       },
       {kBegin,
        {Probe(D)},
        kStopScheduler,
        {kSleep1, Probe(D), Status(L"Служба DA_DevidederUvi не найдена"), kHidden}}},
      {"DA_DevidederUvi still running after its stop",
       kRunning,
       kRunning,
       true,
       [](FakeServices& services, const std::wstring& action, const std::wstring& service) {
         // The scheduler ignores its stop. It is not started again, yet the verdict is Ok because
         // both services run at the end.
         if (service == L"ZIZU") Obey(services, action, service);
       },
       {kBegin,
        kStopZizu,
        {Probe(D)},
        kStopScheduler,
        {kSleep1, Probe(D), kSleep3},
        kStartZizu,
        End(kOk),
        Labels(running, running)}},
      {"DA_DevidederUvi still stopping after its stop",
       kStopped,
       kRunning,
       true,
       [](FakeServices& services, const std::wstring& action, const std::wstring& service) {
         if (service == L"DA_DevidederUvi") {
           // Neither running nor stopped: the second probe leads to the three-second wait, and the
           // final one to the failure verdict, since only a running service counts.
           services.states[service] = kStopPending;
         } else {
           Obey(services, action, service);
         }
       },
       {kBegin,
        {Probe(D)},
        kStopScheduler,
        {kSleep1, Probe(D), kSleep3},
        kStartZizu,
        End(kFailed),
        Labels(L"Статус службы не известен", running)}},
      {"ZIZU paused is not stopped but started",
       kPaused,
       kStopped,
       true,
       Obey,
       {kBegin,
        {Probe(D), kSleep1, Probe(D)},
        kStartScheduler,
        kStartZizu,
        End(kOk),
        Labels(running, running)}},
      // Each command that cannot start is reported in a message box right after it.
      {"net.exe cannot start while both run",
       kRunning,
       kRunning,
       false,
       Obey,
       {kBegin,
        kStopZizu,
        {kBox, Probe(D)},
        kStopScheduler,
        {kBox, kSleep1, Probe(D), kSleep3},
        kStartZizu,
        {kBox},
        End(kOk),
        Labels(running, running)}},
  };

  for (const RestartCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A state left from the previous case would make a service meant to be missing look installed.
    services.states.clear();
    if (c.zizu) services.states[Z] = *c.zizu;
    if (c.scheduler) services.states[D] = *c.scheduler;
    processes.canStart = c.canStart;
    // Called for a command that does start; with canStart false the states stay as they were. It
    // refers to the loop's current case, so it is set anew on each turn.
    processes.onRun = [&](const std::wstring& commandLine) {
      // Takes the last two words: a line ending in "stop ZIZU" gives the action "stop" and the
      // service "ZIZU".
      const auto end = commandLine.rfind(L' ');
      const auto start = commandLine.rfind(L' ', end - 1);
      c.world(services, commandLine.substr(start + 1, end - start - 1), commandLine.substr(end + 1));
    };
    // Differs from the captions in the expected logs, so a refresh has to replace it whatever the
    // previous case left.
    form.Label7.Caption = L"Служба в работе";
    form.Label9.Caption = L"Служба в работе";
    log.entries.clear();
    {
      // The inner block limits the recording to the click, keeping the setup of the cases out of
      // the log.
      ModelLog modelLog(form, log, {&form.StatusBar1, &form.Panel1, &form.Label7, &form.Label9});
      form.Button2Click(&form.Button2);
    }
    std::vector<std::wstring> expected;
    for (const auto& part : c.expected) expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(log.entries, expected);
    // Holds for the roads that end early too: the panel must not stay over the window.
    EXPECT_FALSE(form.Panel1.Visible.get());
  }
}

}  // namespace
}  // namespace kavel::test
