// Faults of the real world, met by the real parts under Wine: a file that a writer keeps open while sharing
// it, a command that outlives the wait for it, and a close asked while a long survey or a restart runs in
// Kavel.exe. The services are KavelDemoService.exe in this prefix's manager, the commands Wine's net.exe.
//
// Runs under tools/wine-tests: TZ=Europe/Moscow, and KAVEL_TOOLS_DIR names the folder of the helper programs.
#include <windows.h>
// Before the ports: it takes back the Windows macros that rename the file-system port's methods.
#include "wine/support/TransportWineSupport.h"

#include <tlhelp32.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "support/KavelExeSupport.h"
#include "transport/TransportFolders.h"

namespace kavel {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Where a test leaves the file that lets a held-up service answer its stop request.
const std::wstring kFaultDir = L"C:\\kavel-fault";
const std::wstring kStopRelease = kFaultDir + L"\\release-stop";

// The ids of the running processes of that executable name.
std::set<DWORD> ProcessesNamed(const std::wstring& name) {
  std::set<DWORD> ids;
  const win32::FileHandle snapshot{::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0)};
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Process32FirstW(snapshot.Get(), &entry); more;
       more = ::Process32NextW(snapshot.Get(), &entry))
    if (::lstrcmpiW(entry.szExeFile, name.c_str()) == 0) ids.insert(entry.th32ProcessID);
  return ids;
}

// The ids of the first set that the second lacks.
std::set<DWORD> Without(const std::set<DWORD>& all, const std::set<DWORD>& old) {
  std::set<DWORD> rest;
  std::set_difference(all.begin(), all.end(), old.begin(), old.end(), std::inserter(rest, rest.end()));
  return rest;
}

// Waits, a bounded number of times, until the condition holds.
template <typename Condition>
bool Eventually(Condition condition, int attempts = 1200) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (condition()) return true;
    ::Sleep(25);
  }
  return condition();
}

// The real processes port with a shorter wait than the tool asks for: each run records the wait that the tool
// asked, and whether the started command still ran when the wait returned.
class ShortWaitProcesses : public Processes {
 public:
  ShortWaitProcesses(Processes& real, unsigned limit) : real_(real), limit_(limit) {}

  struct Run {
    std::wstring commandLine;
    unsigned askedWait;
    std::set<DWORD> leftRunning;  // the processes it started that were still running at the return
  };

  bool RunHidden(const std::wstring& commandLine, unsigned timeoutMilliseconds) override {
    const std::set<DWORD> before = ProcessesNamed(L"net.exe");
    const bool started = real_.RunHidden(commandLine, std::min(timeoutMilliseconds, limit_));
    runs.push_back({commandLine, timeoutMilliseconds, Without(ProcessesNamed(L"net.exe"), before)});
    return started;
  }
  std::wstring SystemFolder() override { return real_.SystemFolder(); }

  std::vector<Run> runs;

 private:
  Processes& real_;
  unsigned limit_;
};

// Which service holds up its answer to a stop request until kStopRelease exists, and what the restart then
// runs: the commands (after net.exe), and among them the one left running when its wait ran out.
struct HeldUp {
  std::wstring service;
  std::vector<std::wstring> commands;
  std::size_t leftRunning;
};

void PrintTo(const HeldUp& heldUp, std::ostream* out) {
  *out << testing::PrintToString(heldUp.service);
}

class HeldUpStopWineTest : public ::testing::TestWithParam<HeldUp>,
                           protected WinePlatform,
                           protected DemoServices {
 protected:
  using DemoServices::Run;  // not the test's own
  void SetUp() override {
    RemoveTree(kFaultDir);
    ASSERT_TRUE(fs::create_directories(kFaultDir));
    for (const std::wstring& name : {kZizu, kScheduler}) {
      Install(name, name == GetParam().service ? L"--stop-answer-after=" + kStopRelease : L"");
      Run(name);
    }
  }
  void TearDown() override {
    ReleaseStop();
    Uninstall(kZizu);
    Uninstall(kScheduler);
    RemoveTree(kFaultDir);
  }

  static void ReleaseStop() { std::ofstream(fs::path(kStopRelease)).put('\n'); }
};

TEST_P(HeldUpStopWineTest, ACommandThatOutlivesTheWaitIsLeftRunningAndTheRestartGoesOnToItsEnd) {
  const HeldUp& heldUp = GetParam();
  // Long enough for a command that meets no hold-up to end, shorter than the ten seconds that Wine's service
  // manager waits for a service's answer, so that the held-up command still runs when its wait ends.
  ShortWaitProcesses shortWait{processes, 8000};
  const Ports shortPorts = ports.With(shortWait);
  TForm1 form{nullptr, shortPorts};

  form.Button2Click(nullptr);

  // Every command got the tool's own wait; the one still waiting for the service's answer was left running
  // when its wait ran out, and the others ended within theirs.
  const std::wstring net = L"\"" + processes.SystemFolder() + L"\\net.exe\" ";
  ASSERT_EQ(shortWait.runs.size(), heldUp.commands.size());
  for (std::size_t i = 0; i < heldUp.commands.size(); ++i) {
    const std::string what = testing::PrintToString(heldUp.commands[i]);
    EXPECT_EQ(shortWait.runs[i].commandLine, net + heldUp.commands[i]);
    EXPECT_EQ(shortWait.runs[i].askedWait, 60000u) << what;
    EXPECT_EQ(shortWait.runs[i].leftRunning.size(), i == heldUp.leftRunning ? 1u : 0u) << what;
  }
  // The restart went on to its end and reported what it found: the held-up service had not stopped yet,
  // so both ran.
  EXPECT_EQ(form.StatusBar1.SimpleText.get(), L"Ok");
  EXPECT_FALSE(form.Panel1.Visible);
  EXPECT_EQ(form.Label9.Caption.get(), L"Служба запущена.");
  EXPECT_EQ(form.Label7.Caption.get(), L"Служба запущена.");
  EXPECT_TRUE(toolkit.messages.empty());

  // The command left running was not ended: once the service answers, it finishes its work by itself.
  const std::set<DWORD> left = shortWait.runs[heldUp.leftRunning].leftRunning;
  ReleaseStop();
  EXPECT_TRUE(Eventually([&] { return Without(left, ProcessesNamed(L"net.exe")).size() == left.size(); }));
  EXPECT_TRUE(WaitFor(heldUp.service, SERVICE_STOPPED, 1200));
}

INSTANTIATE_TEST_SUITE_P(
    Restart, HeldUpStopWineTest,
    testing::Values(
        // ZIZU still runs when it is started again: its start fails quietly.
        HeldUp{kZizu, {L"stop ZIZU", L"stop DA_DevidederUvi", L"start DA_DevidederUvi", L"start ZIZU"}, 0},
        // DA_DevidederUvi still runs a second after its stop: the longer pause, and it is not started.
        HeldUp{kScheduler, {L"stop ZIZU", L"stop DA_DevidederUvi", L"start ZIZU"}, 1}),
    [](const testing::TestParamInfo<HeldUp>& info) {
      return info.param.service == kZizu ? std::string("Zizu") : std::string("Scheduler");
    });

// ---------------------------------------------------------------------------------------------------------
// A file that a writer keeps open while sharing reading and writing, as logs and transfer programs do.

class SharedWriterWineTest : public TransportFoldersStand {};

TEST_F(SharedWriterWineTest, AFileThatAWriterSharesStillDatesZero) {
  const std::wstring written = ImportDir + L"journal.log";
  MakeFile(written, Utc(2025, 5, 1, 9, 0));
  MakeFile(ImportDir + L"done.xml", Utc(2025, 5, 2, 9, 0));
  const HeldFile writer(written, HeldFile::Way::SharedWriter);
  ASSERT_TRUE(writer.Held());
  // The writer does share: another reader that lets it write on gets in.
  const win32::FileHandle alongside{::CreateFileW(written.c_str(), GENERIC_READ,
                                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                                  FILE_ATTRIBUTE_NORMAL, nullptr)};
  EXPECT_TRUE(alongside) << "the writer does not share, error " << ::GetLastError();

  EXPECT_EQ(form.FileTimeText(written), L"0");
  form.RefreshFolderSummary();
  EXPECT_EQ(form.Label4.Caption.get(),
            L"Всего файлов 2 в 0 папках\nСамый ранний файл от 0\nСамый поздний файл от 02.05.2025 12:00");
}

// ---------------------------------------------------------------------------------------------------------
// Kavel.exe asked to close while a long action runs: it ends once the action has, with its settings written.

// The child windows whose text is that one.
std::vector<HWND> ChildrenReading(HWND window, const std::wstring& text) {
  struct Wanted {
    const std::wstring& text;
    std::vector<HWND> found;
  } wanted{text, {}};
  ::EnumChildWindows(
      window,
      [](HWND child, LPARAM data) CALLBACK -> BOOL {  // stdcall on 32-bit Windows
        auto& w = *reinterpret_cast<Wanted*>(data);
        wchar_t caption[256] = {};
        ::GetWindowTextW(child, caption, 256);
        if (w.text == caption) w.found.push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&wanted));
  return wanted.found;
}

// A window's text as its own thread answers it, which a busy window does only between two folders of a walk.
std::wstring TextNow(HWND window) {
  wchar_t text[512] = {};
  DWORD_PTR copied = 0;
  if (::SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 60000,
                            &copied) == 0)
    return L"<no answer>";
  return text;
}

class CloseDuringWorkWineTest : public KavelExeStand, protected DemoServices {
 protected:
  using DemoServices::Run;  // not the test's own
  void SetUp() override {
    KavelExeStand::SetUp();
    RemoveTree(kRoot);
    ASSERT_TRUE(fs::create_directories(ImportDir));
    ASSERT_TRUE(fs::create_directories(ExportDir));
    ini_ = folder_ / L"data.ini";
    ASSERT_TRUE(::WritePrivateProfileStringW(L"general", L"Index", L"654321", ini_.c_str()));
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, ini_.c_str());
  }
  void TearDown() override {
    if (started_.process) {
      ::TerminateProcess(started_.process.Get(), 1);
      ::WaitForSingleObject(started_.process.Get(), 10000);
    }
    if (servicesInstalled_) {
      std::ofstream(fs::path(kStopRelease)).put('\n');
      Uninstall(kZizu);
      Uninstall(kScheduler);
    }
    RemoveTree(kFaultDir);
    RemoveTree(kRoot);
    KavelExeStand::TearDown();
  }

  HWND StartKavel() {
    started_ = StartProcess(L"\"" + exe_.wstring() + L"\"", folder_.root_path().c_str());
    if (!started_.process) return nullptr;
    return FindKavelWindow(started_.id);
  }

  // The program ended by itself, with 0, and the close wrote every setting, the one it read unchanged.
  void ExpectEndedWithTheSettingsWritten() {
    ASSERT_EQ(::WaitForSingleObject(started_.process.Get(), 120000), WAIT_OBJECT_0)
        << "Kavel.exe did not end";
    DWORD exitCode = 1;
    ::GetExitCodeProcess(started_.process.Get(), &exitCode);
    EXPECT_EQ(exitCode, 0u);
    started_ = {};
    EXPECT_EQ(ReadKey(ini_, L"Index"), L"654321");
    for (const wchar_t* key : {L"Server", L"PassSa", L"Scaners", L"KKMs", L"ScaleVersion", L"Scales"})
      EXPECT_NE(ReadKey(ini_, key), L"<absent>") << std::wstring(key);
  }

  fs::path ini_;
  Started started_;
  bool servicesInstalled_ = false;
};

TEST_F(CloseDuringWorkWineTest, ACloseDuringALongSurveyEndsTheProgramOnceTheSurveyIsDone) {
  HWND window = StartKavel();
  ASSERT_NE(window, nullptr) << "no window captioned Kavel appeared";
  HWND tabs = ChildOf(window, L"SysTabControl32");
  ASSERT_NE(tabs, nullptr);
  // A tree that takes a while to walk: every folder ends with ProcessMessages.
  for (int folder = 0; folder < 2000; ++folder) {
    const std::wstring path =
        ImportDir + L"p" + std::to_wstring(folder / 40) + L"\\" + std::to_wstring(folder);
    ASSERT_NO_FATAL_FAILURE(MakeFile(path + L"\\package.xml", Utc(2025, 1, 1, 9, 0)));
  }

  // Both folder labels read "Папка пуста" until a survey of the new tree has finished.
  const std::vector<HWND> labels = ChildrenReading(window, L"Папка пуста");
  ASSERT_EQ(labels.size(), 2u);

  // The page change starts the survey; the close request waits behind it and arrives inside it.
  ASSERT_TRUE(::PostMessageW(tabs, WM_KEYDOWN, VK_RIGHT, 0));
  ASSERT_TRUE(::PostMessageW(window, WM_CLOSE, 0, 0));

  // The close wrote the settings at once, while the survey still had its tree to walk: the program runs
  // on, and the labels still wait for their new texts, which the survey gives them before the window is
  // destroyed.
  ASSERT_TRUE(Eventually([&] { return ReadKey(ini_, L"Scales") != L"<absent>"; }));
  EXPECT_EQ(::WaitForSingleObject(started_.process.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
  for (HWND label : labels) EXPECT_EQ(TextNow(label), L"Папка пуста");

  ExpectEndedWithTheSettingsWritten();
}

TEST_F(CloseDuringWorkWineTest, ACloseDuringARestartEndsTheProgramOnceTheRestartIsDone) {
  RemoveTree(kFaultDir);
  ASSERT_TRUE(fs::create_directories(kFaultDir));
  servicesInstalled_ = true;
  Install(kZizu, L"--stop-answer-after=" + kStopRelease);
  Install(kScheduler);
  Run(kZizu);
  Run(kScheduler);
  const DWORD zizuBefore = Status(kZizu).dwProcessId;
  const DWORD schedulerBefore = Status(kScheduler).dwProcessId;

  HWND window = StartKavel();
  ASSERT_NE(window, nullptr) << "no window captioned Kavel appeared";
  HWND restart = ChildOf(window, L"Button", L"Перезапустить службы");
  ASSERT_NE(restart, nullptr);
  ASSERT_TRUE(::IsWindowEnabled(restart));
  const std::set<DWORD> before = ProcessesNamed(L"net.exe");

  ASSERT_TRUE(::PostMessageW(restart, BM_CLICK, 0, 0));
  // The restart runs: its "stop ZIZU" waits for the service's answer. Now the user closes the window.
  EXPECT_TRUE(Eventually([&] { return !Without(ProcessesNamed(L"net.exe"), before).empty(); }));
  ASSERT_TRUE(::PostMessageW(window, WM_CLOSE, 0, 0));
  ::Sleep(500);
  EXPECT_EQ(::WaitForSingleObject(started_.process.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT))
      << "Kavel.exe ended before its restart";
  std::ofstream(fs::path(kStopRelease)).put('\n');

  ExpectEndedWithTheSettingsWritten();
  // The restart ran to its end before the window was destroyed: both services run again, in new processes.
  EXPECT_EQ(Status(kZizu).dwCurrentState, static_cast<DWORD>(SERVICE_RUNNING));
  EXPECT_EQ(Status(kScheduler).dwCurrentState, static_cast<DWORD>(SERVICE_RUNNING));
  EXPECT_NE(Status(kZizu).dwProcessId, zizuBefore);
  EXPECT_NE(Status(kScheduler).dwProcessId, schedulerBefore);
}

}  // namespace
}  // namespace kavel
