// Kavel's start-up among libraries planted beside it (tests/wine/standin, copied under a library's name), and
// Wine told for each program which of its own libraries it may load (its per-program switch of
// WINEDLLOVERRIDES): after the start, a library that is loaded by name comes from the system folder; on the
// road of Windows 7 without KB2533623, a delay-loaded library that the system folder lacks is loaded from
// nowhere else. What each relies on, that the stand loads a planted copy where a program's search reaches it,
// is shown first by the smallest program that loads by name (tests/wine/programs/KavelLoadLibrary.cpp).
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/KavelExeSupport.h"
#include "support/SystemSupport.h"

namespace kavel::test {
namespace {

namespace fs = std::filesystem;

fs::path TestsFolder() {
  wchar_t self[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  return fs::path(self).parent_path();
}

// The line printed for that library; "<no line>" when there is none.
std::wstring LineFor(const std::map<std::wstring, std::wstring>& loads, const std::wstring& library) {
  const auto found = loads.find(library);
  return found != loads.end() ? found->second : L"<no line>";
}

bool SamePath(const fs::path& a, const fs::path& b) {
  return ::lstrcmpiW(a.c_str(), b.c_str()) == 0;
}

// Names that Windows' own libraries inside Kavel load by name, that are not known DLLs, and that nothing in
// Kavel's start loads first.
const std::vector<std::wstring> kLoadedByNameLater = {L"propsys", L"dbghelp", L"winmm"};

// The smallest program that loads by name: Windows' search as it is.
const wchar_t* const kLoadLibrary = L"KavelLoadLibrary.exe";
// Kavel.exe's start-up on the newest road, then the same loads (loadafterstart/KavelLoadAfterStart.cpp).
const wchar_t* const kLoadAfterStart = L"KavelLoadAfterStart.exe";

// A folder of its own, where libraries are planted beside the programs copied there, removed afterwards.
class LibrarySearchWineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(TestsFolder() / L"KavelStandIn.dll")) << "build the target KavelStandIn";
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    folder_ = fs::path(temp) / (L"kavel-search-" + std::to_wstring(::GetCurrentProcessId()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    ::SetEnvironmentVariableW(L"KAVEL_STAND_IN_LOG", nullptr);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  void Plant(const std::wstring& name) const {
    fs::copy_file(TestsFolder() / L"KavelStandIn.dll", folder_ / (name + L".dll"));
  }

  // A program of this build, beside the tests, copied into the folder.
  fs::path Copied(const wchar_t* program) const {
    fs::path target = folder_ / program;
    if (fs::exists(target)) return target;
    if (fs::exists(TestsFolder() / program)) fs::copy_file(TestsFolder() / program, target);
    return target;
  }

  // What the program, copied into the folder and told by Wine to load the libraries named in that order,
  // printed for each library given it, a name or a path: where it was loaded from, or "not loaded".
  std::map<std::wstring, std::wstring> LoadsOf(const wchar_t* program, const std::vector<std::wstring>& names,
                                               const std::wstring& order,
                                               const std::vector<std::wstring>& libraries) const {
    const fs::path exe = Copied(program);
    if (!fs::exists(exe)) {
      ADD_FAILURE() << "build the target of " << exe.filename();
      return {};
    }
    const ProgramDllOverrides overrides(exe.filename().wstring(), names, order);
    EXPECT_TRUE(overrides.Set());
    std::wstring command = L"\"" + exe.wstring() + L"\"";
    for (const std::wstring& library : libraries) command += L" \"" + library + L"\"";
    const fs::path output = folder_ / (exe.stem().wstring() + L".txt");
    EXPECT_TRUE(RunWithOutputIn(command, output.wstring(), 120000).has_value())
        << exe.filename() << " did not run or end";
    std::map<std::wstring, std::wstring> loads;
    const std::string text = ReadBytes(output);
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const size_t colon = line.find(": ");
      if (colon != std::string::npos)
        loads[std::wstring(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(colon))] =
            std::wstring(line.begin() + static_cast<std::ptrdiff_t>(colon) + 2, line.end());
    }
    return loads;
  }
  // The same for libraries loaded by name.
  std::map<std::wstring, std::wstring> LoadsByNameOf(const wchar_t* program,
                                                     const std::vector<std::wstring>& names,
                                                     const std::wstring& order) const {
    std::vector<std::wstring> files;
    files.reserve(names.size());
    for (const std::wstring& name : names) files.push_back(name + L".dll");
    return LoadsOf(program, names, order, files);
  }

  fs::path folder_;
};

TEST_F(LibrarySearchWineTest, AfterKavelsStartALoadByNameTakesTheSystemsLibraryNotOnePlantedBesideIt) {
  for (const std::wstring& name : kLoadedByNameLater) Plant(name);
  // Each planted copy found first where Windows' search looks first (<name>=n,b).
  const auto planted = LoadsByNameOf(kLoadLibrary, kLoadedByNameLater, L"native,builtin");
  for (const std::wstring& name : kLoadedByNameLater)
    EXPECT_TRUE(SamePath(LineFor(planted, name + L".dll"), folder_ / (name + L".dll")))
        << "the stand does not load the planted " << fs::path(name) << " by name";

  const auto afterStart = LoadsByNameOf(kLoadAfterStart, kLoadedByNameLater, L"native,builtin");
  for (const std::wstring& name : kLoadedByNameLater) {
    const std::wstring from = LineFor(afterStart, name + L".dll");
    EXPECT_TRUE(SamePath(from, fs::path(SystemFolder()) / (name + L".dll")))
        << fs::path(name) << " loaded from " << fs::path(from);
  }
}

TEST_F(LibrarySearchWineTest, OnWindows7WithoutItsUpdateALibraryThatTheSystemLacksIsLoadedFromNowhereElse) {
  // odbc32 native only: the system folder then has no copy of it (Wine's own is a builtin), and one planted
  // beside a program is loaded by a search that looks there.
  const std::vector<std::wstring> odbc = {L"odbc32"};
  Plant(L"odbc32");
  const std::wstring inSystem = (fs::path(SystemFolder()) / L"odbc32.dll").wstring();
  const auto planted = LoadsOf(kLoadLibrary, odbc, L"native", {L"odbc32.dll", inSystem});
  EXPECT_TRUE(SamePath(LineFor(planted, L"odbc32.dll"), folder_ / L"odbc32.dll"))
      << "the stand does not load the planted odbc32.dll by name";
  EXPECT_EQ(LineFor(planted, inSystem), L"not loaded") << "the system folder has a native odbc32.dll";

  // Kavel's start-up on that road, its connect loading odbc32 at the first call.
  const fs::path road = Copied(L"KavelWindows7Road.exe");
  ASSERT_TRUE(fs::exists(road)) << "build the target KavelWindows7Road";
  const ProgramDllOverrides nativeOnly(road.filename().wstring(), odbc, L"native");
  ASSERT_TRUE(nativeOnly.Set());
  const fs::path record = folder_ / L"stand-ins.txt";
  ASSERT_TRUE(::SetEnvironmentVariableW(L"KAVEL_STAND_IN_LOG", record.c_str()));
  const Started started = StartProcess(L"\"" + road.wstring() + L"\"", folder_.c_str());
  ASSERT_TRUE(started.process) << "cannot start " << road;
  HWND window = FindKavelWindow(started.id);
  if (window == nullptr) ::TerminateProcess(started.process.Get(), 1);
  ASSERT_NE(window, nullptr) << "no window captioned Kavel appeared";
  HWND connect = ChildOf(window, L"Button", L"Соединение");
  HWND bar = ChildOf(window, STATUSCLASSNAMEW);
  EXPECT_NE(connect, nullptr);
  EXPECT_NE(bar, nullptr);
  DWORD_PTR ignored = 0;
  EXPECT_NE(::SendMessageTimeoutW(connect, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 60000, &ignored), 0);
  EXPECT_EQ(RemoteStatusLine(started.process.Get(), bar),
            L"Cannot load odbc32.dll: " + SystemWords(ERROR_MOD_NOT_FOUND));

  ::PostMessageW(window, WM_CLOSE, 0, 0);
  if (::WaitForSingleObject(started.process.Get(), 30000) != WAIT_OBJECT_0) {
    ::TerminateProcess(started.process.Get(), 1);
    ADD_FAILURE() << "did not end after WM_CLOSE";
  }
  EXPECT_EQ(ReadBytes(record), "") << "a planted library was loaded";
}

}  // namespace
}  // namespace kavel::test
