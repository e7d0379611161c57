#pragma once
// What the Windows tests of the transport share: the demo service of the stand (KavelDemoService.exe), found
// through KAVEL_TOOLS_DIR, and KavelHoldFile.exe beside the test program; another process holding a file; the
// two demo services in this prefix's service manager; and the form's world with the real transport ports.
#include <windows.h>
// The file-system port's method names are Windows macros.
#undef DeleteFile
#undef RemoveDirectory

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "fakes/FakePlatform.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Processes.h"
#include "platform/win32/Win32Services.h"
#include "platform/win32/Win32Shell.h"
#include "support/KavelExeSupport.h"
#include "support/SystemSupport.h"
#include "transport/TransportFolders.h"

namespace kavel::test {

inline const std::wstring kZizu = L"ZIZU";
inline const std::wstring kScheduler = L"DA_DevidederUvi";

inline std::wstring ToolsDir() {
  wchar_t buffer[MAX_PATH];
  const DWORD length = ::GetEnvironmentVariableW(L"KAVEL_TOOLS_DIR", buffer, MAX_PATH);
  if (length > 0 && length < MAX_PATH) return buffer;
  // Beside the build's tests folder, where CMake puts the tools.
  ::GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  return std::filesystem::path(buffer).parent_path().parent_path().wstring() + L"\\tools";
}

// A program's path quoted for a command line.
inline std::wstring Quoted(const std::filesystem::path& program) {
  return L"\"" + program.wstring() + L"\"";
}

// A helper program of the stand (tools/), quoted for a command line.
inline std::wstring Tool(const wchar_t* name) {
  return Quoted(ToolsDir() + L"\\" + name);
}

inline Started Start(const std::wstring& commandLine) {
  Started started = StartProcess(commandLine);
  if (!started.process) ADD_FAILURE() << "cannot start: " << testing::PrintToString(commandLine);
  return started;
}

// The command's exit code; all bits set when it did not start or its code cannot be read.
inline DWORD RunToEnd(const std::wstring& commandLine) {
  const Started started = Start(commandLine);
  if (!started.process) return ~DWORD{0};
  return ExitCodeOf(started, 60000).value_or(~DWORD{0});
}

inline SYSTEMTIME Utc(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second = 0) {
  SYSTEMTIME time{};
  time.wYear = year;
  time.wMonth = month;
  time.wDay = day;
  time.wHour = hour;
  time.wMinute = minute;
  time.wSecond = second;
  return time;
}

// A file with its last write at the given UTC time, then given the attributes.
inline void MakeFile(const std::wstring& path, const SYSTEMTIME& lastWriteUtc,
                     DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  FILETIME time{};
  ASSERT_TRUE(::SystemTimeToFileTime(&lastWriteUtc, &time));
  ASSERT_TRUE(test::MakeFileWrittenAt(path, time, "transport"))
      << "cannot create " << testing::PrintToString(path);
  ASSERT_TRUE(::SetFileAttributesW(path.c_str(), attributes));
}

inline bool Exists(const std::wstring& path) {
  return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Removes a tree that earlier runs may have left read-only, hidden or system.
inline void RemoveTree(const std::wstring& path) {
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator entry(path, error), end; !error && entry != end;
       entry.increment(error)) {
    ::SetFileAttributesW(entry->path().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  std::filesystem::remove_all(path, error);
}

// A Unix symbolic link inside a drive of the prefix: what Wine's file functions act through (the control
// TransportLinkWineTest.WineActsThroughAUnixLinkAndSaysWhereItLeads shows it) where Windows would have a
// junction, which Wine cannot make. Made and removed by the Unix system's own ln and rm, which the test
// starts through Wine's __wine_unix_spawnvp, as Wine's own programs start Unix ones.
inline std::string UnixPath(const std::wstring& path) {
  using ToUnix = char*(CDECL*)(LPCWSTR);
  const auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  char* name = toUnix != nullptr ? toUnix(path.c_str()) : nullptr;
  if (name == nullptr) return {};
  std::string unixPath = name;
  ::HeapFree(::GetProcessHeap(), 0, name);
  return unixPath;
}

// Runs a Unix program to its end; true when it ran and exited with 0.
inline bool RunUnix(std::vector<std::string> arguments) {
  using Spawn = LONG(WINAPI*)(char* const*, int);
  const auto spawn = reinterpret_cast<Spawn>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "__wine_unix_spawnvp")));
  if (spawn == nullptr) return false;
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return spawn(argv.data(), TRUE) == 0;
}

inline bool MakeUnixLink(const std::wstring& link, const std::wstring& target) {
  const std::string from = UnixPath(link);
  const std::string to = UnixPath(target);
  return !from.empty() && !to.empty() && RunUnix({"/bin/ln", "-s", "-T", to, from}) &&
         ::GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The link itself: Wine's DeleteFileW and RemoveDirectoryW would act on what it names.
inline bool RemoveUnixLink(const std::wstring& link) {
  const std::string unixPath = UnixPath(link);
  WIN32_FIND_DATAW data{};
  return !unixPath.empty() && RunUnix({"/bin/rm", "-f", unixPath}) &&
         !win32::FindHandle{::FindFirstFileW(link.c_str(), &data)};
}

// Another process of this prefix holding a file open: with no sharing, as a transport service does, or as a
// writer that shares reading and writing.
class HeldFile {
 public:
  enum class Way { Unshared, SharedWriter };

  explicit HeldFile(const std::wstring& path, Way way = Way::Unshared)
      : started_(Start(Quoted(TestProgram(L"KavelHoldFile.exe")) +
                       (way == Way::SharedWriter ? L" --shared-writer" : L"") + L" \"" + path + L"\"")) {
    // Held once our own open without sharing meets a sharing violation. Our probe is closed before each
    // pause, so that the holder's own open is not the one turned away.
    for (int attempt = 0; attempt < 400 && started_.process; ++attempt) {
      if (Refused(path)) {
        held_ = true;
        return;
      }
      ::Sleep(25);
    }
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  ~HeldFile() {
    if (!started_.process) return;
    ::TerminateProcess(started_.process.Get(), 0);
    ::WaitForSingleObject(started_.process.Get(), 10000);
  }
  bool Held() const { return held_; }

 private:
  static bool Refused(const std::wstring& path) {
    const win32::FileHandle probe{
        ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    return !probe && ::GetLastError() == ERROR_SHARING_VIOLATION;
  }

  Started started_;
  bool held_ = false;
};

// Services registered from KavelDemoService.exe in this prefix's manager, and their states.
struct DemoServices {
  static void Install(const std::wstring& name, const std::wstring& options = L"") {
    ASSERT_EQ(RunToEnd(Tool(L"KavelDemoService.exe") + L" install " + name + L" " + options), 0u);
  }
  static void Uninstall(const std::wstring& name) {
    EXPECT_EQ(RunToEnd(Tool(L"KavelDemoService.exe") + L" uninstall " + name), 0u);
  }

  static win32::ServiceHandle Open(const win32::ServiceHandle& manager, const std::wstring& name) {
    return win32::ServiceHandle{::OpenServiceW(
        manager.Get(), name.c_str(), SERVICE_START | SERVICE_PAUSE_CONTINUE | SERVICE_QUERY_STATUS)};
  }
  static SERVICE_STATUS_PROCESS Status(const std::wstring& name) {
    SERVICE_STATUS_PROCESS status{};
    const win32::ServiceHandle manager{::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT)};
    const win32::ServiceHandle service = Open(manager, name);
    DWORD needed = 0;
    ::QueryServiceStatusEx(service.Get(), SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status),
                           sizeof status, &needed);
    return status;
  }
  static bool WaitFor(const std::wstring& name, DWORD state, int attempts = 400) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
      if (Status(name).dwCurrentState == state) return true;
      ::Sleep(25);
    }
    return false;
  }
  static void Run(const std::wstring& name) {
    const win32::ServiceHandle manager{::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT)};
    ASSERT_TRUE(::StartServiceW(Open(manager, name).Get(), 0, nullptr));
    ASSERT_TRUE(WaitFor(name, SERVICE_RUNNING));
  }
  static void Pause(const std::wstring& name) {
    Run(name);
    const win32::ServiceHandle manager{::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT)};
    SERVICE_STATUS status{};
    ASSERT_TRUE(::ControlService(Open(manager, name).Get(), SERVICE_CONTROL_PAUSE, &status));
    ASSERT_TRUE(WaitFor(name, SERVICE_PAUSED));
  }
};

// The toolkit fake, but its pauses are real: the services need the time that the restart gives them.
class PausingToolkit : public FakeToolkit {
 public:
  using FakeToolkit::FakeToolkit;
  void Sleep(unsigned milliseconds) override {
    FakeToolkit::Sleep(milliseconds);
    ::Sleep(milliseconds);
  }
};

// The transport's real ports; the ports that the transport does not use stay fakes.
struct WinePlatform {
  FakePlatform fakes;
  PausingToolkit toolkit{fakes.log};
  win32::Win32FileSystem fileSystem;
  win32::Win32Clock clock;
  win32::Win32Services services;
  win32::Win32Processes processes;
  win32::Win32Shell shell;
  Ports ports = fakes.ports.With(toolkit, fileSystem, clock, services, processes, shell);
};

// The transport folders, fresh and empty in every test, and a form on the real transport ports. The expected
// texts are Moscow time.
inline const std::wstring kRoot = L"C:\\ZIZU";

class TransportFoldersStand : public ::testing::Test, protected WinePlatform {
 protected:
  void SetUp() override {
    TIME_ZONE_INFORMATION zone{};
    ::GetTimeZoneInformation(&zone);
    if (zone.Bias != -180) GTEST_SKIP() << "the expected texts are Moscow time: run with TZ=Europe/Moscow";
    RemoveTree(kRoot);
    ASSERT_TRUE(std::filesystem::create_directories(ImportDir));
    ASSERT_TRUE(std::filesystem::create_directories(ExportDir));
  }
  void TearDown() override { RemoveTree(kRoot); }

  TForm1 form{nullptr, ports};
};

}  // namespace kavel::test
