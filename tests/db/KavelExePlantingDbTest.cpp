// Kavel.exe started from a writable folder where an attacker has planted libraries: a stand-in library
// (tests/wine/standin) under the name of every library that Kavel or a Windows library inside it loads,
// beside the program and in its working folder, and Wine told to prefer them as Windows' search order would
// (Wine's per-program switch of WINEDLLOVERRIDES=<name>=n,b). The program starts, shows both pages, opens a
// folder link, connects to the site's database, is read by an assistive tool, and closes; no stand-in may be
// loaded into it on the way. The same for the road of Windows 7 without its update KB2533623 (no
// SetDefaultDllDirectories), forced by a program that runs Kavel's own start-up on that road.
#ifdef _WIN32
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "db/support/DbTestSupport.h"
#include "db/support/KavelExeDbSupport.h"
#include "platform/win32/SystemLibrary.h"
#include "ui/win32/grid/StringGridMessages.h"

namespace kavel::odbc {
namespace {

using namespace testing_support;
using test::ChildOfClass;
using test::Eventually;
using test::Send;
namespace fs = std::filesystem;

// The libraries that Kavel or the Windows libraries inside it load by name and that are not among Windows'
// known DLLs, which Windows takes from its system folder whatever the search: those of a WINEDEBUG=+loaddll
// run of every road below (the start, both pages, a folder opened, the connect, the assistive tool's read and
// the close, on the newest road and on Windows 7's), and those that Windows' own libraries are known to load
// by name, which Kavel's start-up on Windows 7's road loads first from the system folder for that reason
// (src/platform/win32/LibrarySearch.cpp): dwmapi, propsys, userenv, profapi, cryptbase, cryptsp, apphelp,
// winmm, dbghelp, windowscodecs, the resources of oleacc and odbc32 (oleaccrc, odbcint), and of Windows'
// "SQL Server" driver its resources (sqlsrv32.rll), the ODBC installer (odbccp32) and the network libraries
// (dbnetlib, dbnmpntw, dbmssocn, dbmslpcn, dbmsrpcn, dbmsspxn, dbmsadsn, dbmsgnet). A name without its own
// extension is a .dll.
// Wine has no library of the names oleaccrc, odbcint, sqlsrv32.rll, dbmsrpcn, dbmsspxn, dbmsadsn and dbmsgnet
// (its odbc32 hands the connect to the host's unixODBC, and never loads Windows' driver), so that under Wine
// only a load of Kavel's own could reach those planted; the first control shows both, that the system folder
// has none of them and that a program that loads one by name loads the one planted.
// Left out: version, zlib1, win32u, sechost, ucrtbase and kernelbase, which Wine's own user32 loads before
// any code of a program runs (Windows' user32 does not), so that no program can keep them out under Wine; and
// imm32, rpcrt4 and combase, which Wine's own user32 and ole32 import, and which are known DLLs of Windows.
// Each is planted beside the program and in its working folder.
//
// The control of uxtheme beside the program (KavelStaticCommonControls, tests/wine/staticcommoncontrols):
// Wine's comctl32 loads uxtheme by name while it attaches, so that a program with comctl32 in its import
// table loads the uxtheme.dll planted beside it, whatever it does first.
const std::vector<std::wstring> kPlantedNames = {
    L"apphelp",  L"bcrypt",   L"comctl32",     L"crypt32",  L"cryptbase", L"cryptsp",  L"dbghelp",
    L"dbmsadsn", L"dbmsgnet", L"dbmslpcn",     L"dbmsrpcn", L"dbmssocn",  L"dbmsspxn", L"dbnetlib",
    L"dbnmpntw", L"dwmapi",   L"msacm32",      L"msimg32",  L"odbc32",    L"odbccp32", L"odbcint",
    L"oleacc",   L"oleaccrc", L"oleaut32",     L"profapi",  L"propsys",   L"rsaenh",   L"shcore",
    L"shell32",  L"shlwapi",  L"sqlsrv32.rll", L"userenv",  L"uxtheme",   L"winmm",    L"windowscodecs",
};

// The planted names that Wine has no library of: a program that loads each by name, started as Kavel is,
// must load the stand-in planted beside it.
const std::vector<std::wstring> kNamesWineLacks = {L"oleaccrc", L"odbcint",  L"sqlsrv32.rll", L"dbmsrpcn",
                                                   L"dbmsspxn", L"dbmsadsn", L"dbmsgnet"};

// The file name of a planted name.
std::wstring FileNameOf(const std::wstring& name) {
  return fs::path(name).has_extension() ? name : name + L".dll";
}

// A program that runs Kavel's start-up, and the road of Windows it takes.
struct Road {
  const char* name;
  const wchar_t* program;
};

std::ostream& operator<<(std::ostream& out, const Road& road) {
  return out << road.name;
}

fs::path TestsFolder() {
  wchar_t self[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  return fs::path(self).parent_path();
}

// The program of the road: Kavel.exe of this build, or the Windows 7 road's beside the tests.
fs::path ProgramOf(const Road& road) {
  return std::wstring(road.program) == L"Kavel.exe" ? test::KavelExe() : TestsFolder() / road.program;
}

// Each planted name searched for as Windows searches a library that is not a known DLL, the program's folder
// first, and the library found there loaded in place of Wine's own (WINEDLLOVERRIDES=<names>=n,b).
test::ProgramDllOverrides PreferPlanted(const std::wstring& program) {
  return {program, kPlantedNames, L"native,builtin"};
}

// The stand-ins' record: one line per load, "<program>|<library>".
struct Load {
  fs::path program;
  fs::path library;
};

std::vector<Load> RecordedLoads(const fs::path& record) {
  std::vector<Load> loads;
  for (const std::wstring& line : test::Lines(test::ReadBytes(record))) {
    const size_t bar = line.find(L'|');
    if (bar != std::wstring::npos) loads.push_back({line.substr(0, bar), line.substr(bar + 1)});
  }
  return loads;
}

// The loads into processes of that program file name.
std::vector<Load> LoadsInto(const std::vector<Load>& loads, const fs::path& program) {
  std::vector<Load> into;
  for (const Load& load : loads)
    if (::lstrcmpiW(load.program.filename().c_str(), program.filename().c_str()) == 0) into.push_back(load);
  return into;
}

std::string Listed(const std::vector<Load>& loads) {
  std::string text;
  for (const Load& load : loads) text += "\n  " + load.library.string() + " into " + load.program.string();
  return text;
}

// The first line of the reader's print; empty when it printed nothing.
std::wstring FirstLine(const test::Reading& reading) {
  return reading.lines.empty() ? std::wstring() : reading.lines[0];
}

// The file manager's window of a transport folder, of another process than these; null when there is none.
HWND FolderWindow(DWORD notThis) {
  for (HWND window = ::FindWindowExW(nullptr, nullptr, nullptr, nullptr); window != nullptr;
       window = ::FindWindowExW(nullptr, window, nullptr, nullptr)) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    wchar_t caption[512] = {};
    ::GetWindowTextW(window, caption, 512);
    const std::wstring text(caption);
    if (owner != notThis && owner != ::GetCurrentProcessId() && ::IsWindowVisible(window) &&
        (text.find(L"Import") != std::wstring::npos || text.find(L"Export") != std::wstring::npos))
      return window;
  }
  return nullptr;
}

// Closes it and waits, a bounded time, for its program to end: it works in Kavel's working folder.
void CloseFolderWindow(HWND window) {
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  const win32::KernelHandle process{::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, owner)};
  ::PostMessageW(window, WM_CLOSE, 0, 0);
  if (process && ::WaitForSingleObject(process.Get(), 30000) != WAIT_OBJECT_0)
    ::TerminateProcess(process.Get(), 1);
}

class KavelExePlantingTest : public test::KavelExeStand, public testing::WithParamInterface<Road> {
 protected:
  void SetUp() override {
    auto read = ReadStand();
    if (!read) GTEST_SKIP() << kNoTestDatabase;
    ASSERT_TRUE(fs::exists(test::ReaderExe())) << "build the target KavelAccessReader";
    ASSERT_TRUE(fs::exists(test::TestProgram(L"KavelLoadLibrary.exe")))
        << "build the target KavelLoadLibrary";
    ASSERT_TRUE(fs::exists(TestsFolder() / L"KavelStandIn.dll")) << "build the target KavelStandIn";
    KavelExeStand::SetUp();
    program_ = folder_ / ProgramOf(GetParam()).filename();
    if (program_ != exe_) fs::copy_file(ProgramOf(GetParam()), program_);
    working_ = folder_ / L"work";
    fs::create_directories(working_);
    for (const fs::path& where : {folder_, working_})
      for (const std::wstring& name : kPlantedNames)
        fs::copy_file(TestsFolder() / L"KavelStandIn.dll", where / FileNameOf(name));
    // Each process that loads a stand-in records it here.
    record_ = folder_ / L"stand-ins.txt";
    ASSERT_TRUE(::SetEnvironmentVariableW(L"KAVEL_STAND_IN_LOG", record_.c_str()));

    const fs::path ini = folder_ / L"data.ini";
    ::WritePrivateProfileStringW(L"general", L"Index", L"680011", ini.c_str());
    ::WritePrivateProfileStringW(L"general", L"Server", read->host.c_str(), ini.c_str());
    ::WritePrivateProfileStringW(L"general", L"PassSa", read->password.c_str(), ini.c_str());
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, ini.c_str());
    // The folder that the link opens, made for this test where the stand lacks it.
    std::error_code ignored;
    madeImport_ = fs::create_directories(L"C:\\ZIZU\\Import", ignored);
    fs::create_directories(L"C:\\ZIZU\\Export", ignored);
  }
  void TearDown() override {
    if (started_.process) {
      if (window_ != nullptr) ::PostMessageW(window_, WM_CLOSE, 0, 0);
      if (::WaitForSingleObject(started_.process.Get(), 30000) != WAIT_OBJECT_0)
        ::TerminateProcess(started_.process.Get(), 1);
    }
    ::SetEnvironmentVariableW(L"KAVEL_STAND_IN_LOG", nullptr);
    if (madeImport_) {
      std::error_code ignored;
      fs::remove_all(L"C:\\ZIZU", ignored);
    }
    KavelExeStand::TearDown();
  }

  // A program that loads by name, started the same way, loads the stand-in: the planting works on this stand,
  // for a library of Wine's own and for each name that Wine has no library of.
  void ExpectThePlantingCatchesALoadByName() {
    const fs::path loader = folder_ / L"KavelLoadLibrary.exe";
    fs::copy_file(test::TestProgram(L"KavelLoadLibrary.exe"), loader);
    const test::ProgramDllOverrides planted = PreferPlanted(loader.filename().wstring());
    ASSERT_TRUE(planted.Set());
    std::wstring commandLine = L"\"" + loader.wstring() + L"\" crypt32.dll";
    for (const std::wstring& name : kNamesWineLacks) commandLine += L" " + FileNameOf(name);
    const test::Started started = test::StartProcess(commandLine, working_.c_str());
    ASSERT_TRUE(started.process) << "cannot start " << loader;
    if (::WaitForSingleObject(started.process.Get(), 120000) != WAIT_OBJECT_0) {
      ::TerminateProcess(started.process.Get(), 1);
      FAIL() << loader << " did not end";
    }
    const std::vector<Load> loads = LoadsInto(RecordedLoads(record_), loader);
    const auto fromItsFolder = [&](const Load& load) {
      return ::lstrcmpiW(load.library.c_str(), (folder_ / L"crypt32.dll").c_str()) == 0;
    };
    EXPECT_TRUE(std::any_of(loads.begin(), loads.end(), fromItsFolder))
        << "the planted crypt32.dll was not loaded by a program that loads it by name; loaded:"
        << Listed(loads);
    for (const std::wstring& name : kNamesWineLacks) {
      const auto besideIt = [&](const Load& load) {
        return ::lstrcmpiW(load.library.c_str(), (folder_ / FileNameOf(name)).c_str()) == 0;
      };
      EXPECT_TRUE(std::any_of(loads.begin(), loads.end(), besideIt))
          << "the planted " << fs::path(FileNameOf(name))
          << " was not loaded by a program that loads it by name;"
          << " loaded:" << Listed(loads);
      // Nor is there one in the system folder, where Windows 7's road loads it first by its full path.
      const fs::path inSystem = fs::path(test::SystemFolder()) / FileNameOf(name);
      const win32::LibraryHandle system{::LoadLibraryW(inSystem.c_str())};
      EXPECT_FALSE(system) << "the stand has " << inSystem;
    }
    fs::remove(record_);
  }

  // A program that imports the common controls, started the same way, loads the planted visual styles
  // beside it: the planting of uxtheme beside the program works on this stand.
  void ExpectThePlantingCatchesTheVisualStylesOfAStaticImport() {
    const fs::path control = folder_ / L"KavelStaticCommonControls.exe";
    fs::copy_file(TestsFolder() / control.filename(), control);
    const test::ProgramDllOverrides planted = PreferPlanted(control.filename().wstring());
    ASSERT_TRUE(planted.Set());
    const test::Started started = test::StartProcess(L"\"" + control.wstring() + L"\"", working_.c_str());
    ASSERT_TRUE(started.process) << "cannot start " << control;
    if (::WaitForSingleObject(started.process.Get(), 120000) != WAIT_OBJECT_0) {
      ::TerminateProcess(started.process.Get(), 1);
      FAIL() << control << " did not end";
    }
    const std::vector<Load> loads = LoadsInto(RecordedLoads(record_), control);
    const auto besideIt = [&](const Load& load) {
      return ::lstrcmpiW(load.library.c_str(), (folder_ / L"uxtheme.dll").c_str()) == 0;
    };
    EXPECT_TRUE(std::any_of(loads.begin(), loads.end(), besideIt))
        << "the planted uxtheme.dll was not loaded by a program that imports comctl32; loaded:"
        << Listed(loads);
    fs::remove(record_);
  }

  // The page control's tab to the right or to the left, by its key, and the page of that control shown.
  void ShowPageWith(WPARAM key, HWND control) {
    Send(ChildOfClass(window_, WC_TABCONTROLW), WM_KEYDOWN, key, 0);
    EXPECT_TRUE(Eventually([&] { return ::IsWindowVisible(control) != FALSE; }));
  }

  fs::path program_, working_, record_;
  bool madeImport_ = false;
  test::Started started_;
  HWND window_ = nullptr;
};

TEST_P(KavelExePlantingTest, LoadsNoLibraryPlantedBesideItOrInItsWorkingFolder) {
  ExpectThePlantingCatchesALoadByName();
  ExpectThePlantingCatchesTheVisualStylesOfAStaticImport();

  const test::ProgramDllOverrides planted = PreferPlanted(program_.filename().wstring());
  ASSERT_TRUE(planted.Set());
  started_ = test::StartProcess(L"\"" + program_.wstring() + L"\"", working_.c_str());
  ASSERT_TRUE(started_.process) << "cannot start " << program_;
  window_ = test::FindKavelWindow(started_.id);
  ASSERT_NE(window_, nullptr) << "no window captioned Kavel appeared; loaded:"
                              << Listed(LoadsInto(RecordedLoads(record_), program_));
  HWND grid = ChildOfClass(window_, L"KavelStringGrid");
  HWND link = test::ChildOf(window_, L"Static", L"Открыть папку");
  HWND connect = test::ChildOf(window_, L"Button", L"Соединение");
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(link, nullptr);
  ASSERT_NE(connect, nullptr);
  // The common controls of its window are version 6, from the side-by-side store.
  const std::vector<test::LoadedLibrary> commonControls = test::LoadedNamed(started_.id, L"comctl32.dll");
  ASSERT_EQ(commonControls.size(), 1u);
  EXPECT_EQ(test::NotCommonControls6FromTheStore(commonControls[0].file), L"") << commonControls[0].file;

  // The transport page, and a folder opened from its link in the file manager, which is closed again.
  EXPECT_TRUE(::IsWindowVisible(link));
  Send(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  Send(link, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  HWND folderWindow = nullptr;
  EXPECT_TRUE(Eventually([&] { return (folderWindow = FolderWindow(started_.id)); }))
      << "no file manager window of a transport folder";
  if (folderWindow != nullptr) CloseFolderWindow(folderWindow);

  // The profile page, its grid loaded from the site's database, and the grid and the link read by an
  // assistive tool.
  ShowPageWith(VK_RIGHT, grid);
  Send(connect, BM_CLICK, 0, 0);
  EXPECT_EQ(Send(grid, win32::KGM_GETROWCOUNT, 0, 0), 6);
  const test::Reading table = test::Read(grid, folder_);
  EXPECT_EQ(table.exitCode, 0u);
  EXPECT_EQ(FirstLine(table).rfind(L"table \"Переферия\"", 0), 0u) << Printable(FirstLine(table));
  ShowPageWith(VK_LEFT, link);
  const test::Reading linkRead = test::Read(link, folder_);
  EXPECT_EQ(linkRead.exitCode, 0u);
  EXPECT_EQ(FirstLine(linkRead).rfind(L"link \"Открыть папку\"", 0), 0u) << Printable(FirstLine(linkRead));

  // Closed, it ends by itself; whatever happened on the way, what it loaded is checked below.
  EXPECT_TRUE(::PostMessageW(window_, WM_CLOSE, 0, 0));
  EXPECT_EQ(::WaitForSingleObject(started_.process.Get(), 30000), WAIT_OBJECT_0)
      << "did not end after WM_CLOSE";
  window_ = nullptr;
  DWORD exitCode = 1;
  ::GetExitCodeProcess(started_.process.Get(), &exitCode);
  EXPECT_EQ(exitCode, 0u);

  const std::vector<Load> loaded = LoadsInto(RecordedLoads(record_), program_);
  EXPECT_TRUE(loaded.empty()) << "planted libraries loaded:" << Listed(loaded);
}

INSTANTIATE_TEST_SUITE_P(Roads, KavelExePlantingTest,
                         testing::Values(Road{"Newest", L"Kavel.exe"},
                                         Road{"Windows7WithoutUpdate", L"KavelWindows7Road.exe"}),
                         [](const testing::TestParamInfo<Road>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kavel::odbc
#endif
