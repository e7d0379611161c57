// Kavel.exe itself, from outside: started as a user starts it, found by its caption, read through window
// messages, closed with WM_CLOSE, and its settings file checked afterwards.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "KavelVersion.h"
#include "app/ErrorBox.h"
#include "support/KavelExeSupport.h"
#include "support/SystemSupport.h"
#include "ui/win32/Program.h"

namespace kavel::test {
namespace {

namespace fs = std::filesystem;

// A named callback: on 32-bit Windows it must be stdcall, which a lambda does not convert to.
BOOL CALLBACK AddChildText(HWND child, LPARAM found) {
  wchar_t text[512] = {};
  DWORD_PTR copied = 0;
  if (::SendMessageTimeoutW(child, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                            &copied) != 0 &&
      copied > 0)
    reinterpret_cast<std::set<std::wstring>*>(found)->insert(text);
  return TRUE;
}

// Every text of the window's controls, as another process reads it.
std::set<std::wstring> ChildTexts(HWND window) {
  std::set<std::wstring> texts;
  ::EnumChildWindows(window, &AddChildText, reinterpret_cast<LPARAM>(&texts));
  return texts;
}

// Asked to close, the program ends by itself, with exit code 0.
void ExpectCleanEndAfterClose(HWND window, const Started& started) {
  ASSERT_TRUE(::PostMessageW(window, WM_CLOSE, 0, 0));
  ASSERT_EQ(::WaitForSingleObject(started.process.Get(), 30000), WAIT_OBJECT_0)
      << "Kavel.exe did not end after WM_CLOSE";
  DWORD exitCode = 1;
  ::GetExitCodeProcess(started.process.Get(), &exitCode);
  EXPECT_EQ(exitCode, 0u);
}

class KavelExeWineTest : public KavelExeStand {};

TEST_F(KavelExeWineTest, StartsShowsItsWindowAndWritesTheSettingsBesideItselfWhenClosed) {
  const fs::path ini = folder_ / L"data.ini";
  ASSERT_TRUE(::WritePrivateProfileStringW(L"general", L"Index", L"654321", ini.c_str()));
  ASSERT_TRUE(::WritePrivateProfileStringW(L"general", L"PassSa", L"TopSecret123", ini.c_str()));
  ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, ini.c_str());

  // Started from another folder: the settings are found beside the program, not in the working folder.
  const Started started = StartProcess(L"\"" + exe_.wstring() + L"\"", folder_.root_path().c_str());
  ASSERT_TRUE(started.process) << "cannot start " << exe_;

  HWND window = FindKavelWindow(started.id);
  ASSERT_NE(window, nullptr) << "no window captioned Kavel appeared";
  wchar_t className[64] = {};
  ::GetClassNameW(window, className, 64);
  EXPECT_STREQ(className, L"KavelWindow");

  const std::set<std::wstring> texts = ChildTexts(window);
  for (const wchar_t* text : {L"Индекс:", L"654321", L"Сервер:", L"localhost", L"Пароль к SA:", L"Соединение",
                              L"Папка Import", L"Папка Export", L"Открыть папку", L"Очистить папки",
                              L"Перезапустить службы", L"Выполнить replicaexpost 0", L"Службы транспорта",
                              L"Служба DA_DevidederUvi:", L"Служба ZIZU:", L"Ждите...", L"В БД", L"Обновить"})
    EXPECT_EQ(texts.count(text), 1u) << "not on the window: " << std::wstring(text);

  // Centred on the primary display by its outer size, its top at a third of the height less half its own.
  RECT place{};
  ::GetWindowRect(window, &place);
  EXPECT_EQ(place.left, ::GetSystemMetrics(SM_CXSCREEN) / 2 - (place.right - place.left) / 2);
  EXPECT_EQ(place.top, ::GetSystemMetrics(SM_CYSCREEN) / 3 - (place.bottom - place.top) / 2);

  ExpectCleanEndAfterClose(window, started);

  EXPECT_EQ(ReadKey(ini, L"Index"), L"654321");
  EXPECT_EQ(ReadKey(ini, L"Server"), L"localhost");
  for (const wchar_t* key : {L"PassSa", L"Scaners", L"KKMs", L"ScaleVersion", L"Scales"})
    EXPECT_NE(ReadKey(ini, key), L"<absent>") << std::wstring(key);
  EXPECT_EQ(ReadKey(ini, L"PassSa").rfind(L"DPAPI:", 0), 0u);
  EXPECT_EQ(ReadBytes(ini).find("TopSecret123"), std::string::npos);
}

// A Windows without ODBC, as some embedded images are: Wine's switch leaves odbc32.dll out of the program,
// which loads it at the first connect. The connect fails on the status line, and the program goes on.
TEST_F(KavelExeWineTest, WithoutOdbcTheConnectFailsOnTheStatusLineNamingTheLibrary) {
  const fs::path exe = folder_ / L"KavelWithoutOdbc.exe";
  fs::copy_file(exe_, exe);
  const ProgramDllOverrides noOdbc(exe.filename().wstring(), {L"odbc32"}, L"");
  ASSERT_TRUE(noOdbc.Set());
  const Started started = StartProcess(L"\"" + exe.wstring() + L"\"", folder_.c_str());
  ASSERT_TRUE(started.process) << "cannot start " << exe;
  HWND window = FindKavelWindow(started.id);
  ASSERT_NE(window, nullptr) << "no window captioned Kavel appeared";
  HWND connect = ChildOf(window, L"Button", L"Соединение");
  HWND bar = ChildOf(window, STATUSCLASSNAMEW);
  ASSERT_NE(connect, nullptr);
  ASSERT_NE(bar, nullptr);

  DWORD_PTR ignored = 0;
  ASSERT_NE(::SendMessageTimeoutW(connect, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 60000, &ignored), 0);
  const std::wstring status = RemoteStatusLine(started.process.Get(), bar);
  EXPECT_EQ(status, L"Cannot load odbc32.dll: " + SystemWords(ERROR_MOD_NOT_FOUND));

  ExpectCleanEndAfterClose(window, started);
}

// A named callback: on 32-bit Windows it must be stdcall, which a lambda does not convert to.
BOOL CALLBACK FindShownDialog(HWND window, LPARAM search) {
  auto& wanted = *reinterpret_cast<std::pair<DWORD, HWND>*>(search);
  wchar_t className[64] = {};
  ::GetClassNameW(window, className, 64);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != wanted.first || std::wstring(className) != L"#32770" || !::IsWindowVisible(window))
    return TRUE;
  wanted.second = window;
  return FALSE;
}

// The shown message box of the process; null when there is none.
HWND MessageBoxOf(DWORD process) {
  std::pair<DWORD, HWND> search{process, nullptr};
  ::EnumWindows(&FindShownDialog, reinterpret_cast<LPARAM>(&search));
  return search.second;
}

// The text of another process's window, never waiting on a hung one for ever.
std::wstring RemoteText(HWND window) {
  wchar_t text[1024] = {};
  DWORD_PTR copied = 0;
  if (::SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                            &copied) == 0)
    return {};
  return std::wstring(text, copied);
}

// The system refuses Kavel's main window: a hook of every thread of the desktop (refusewindow/), which the
// system loads into the program. The program's own start says so in its error box, with the step and the
// system's words, and the program ends once the box is closed, with the exit code of a failed start.
TEST_F(KavelExeWineTest, WhenItsWindowCannotBeMadeItsErrorBoxSaysWhyAndItEndsOnceTheBoxIsClosed) {
  wchar_t self[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  const fs::path hookFile = fs::path(self).parent_path() / L"KavelRefuseWindow.dll";
  HMODULE hookLibrary = ::LoadLibraryW(hookFile.c_str());
  ASSERT_NE(hookLibrary, nullptr) << "build the target KavelRefuseWindow";
  const auto refuse = reinterpret_cast<HOOKPROC>(
      reinterpret_cast<void (*)()>(::GetProcAddress(hookLibrary, "RefuseKavelWindow")));
  ASSERT_NE(refuse, nullptr);
  HHOOK hook = ::SetWindowsHookExW(WH_CBT, refuse, hookLibrary, 0);
  ASSERT_NE(hook, nullptr);

  const Started started = StartProcess(L"\"" + exe_.wstring() + L"\"", folder_.c_str());
  HWND box = nullptr;
  for (int attempt = 0; started.process && box == nullptr && attempt < 1500; ++attempt) {
    box = MessageBoxOf(started.id);
    if (box == nullptr && ::WaitForSingleObject(started.process.Get(), 20) == WAIT_OBJECT_0) break;
  }
  ::UnhookWindowsHookEx(hook);
  ::FreeLibrary(hookLibrary);
  ASSERT_TRUE(started.process) << "cannot start " << exe_;
  if (box == nullptr) ::TerminateProcess(started.process.Get(), 1);
  ASSERT_NE(box, nullptr) << "no error box: the program ended or hung without a word";

  EXPECT_EQ(RemoteText(box), ApplicationTitle(exe_.wstring()));
  EXPECT_EQ(RemoteText(::GetDlgItem(box, 0xFFFF)),
            ErrorBoxText(L"Cannot create the main window: " + SystemWords(ERROR_ACCESS_DENIED)));

  ::PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_EQ(::WaitForSingleObject(started.process.Get(), 30000), WAIT_OBJECT_0)
      << "did not end after its box";
  DWORD exitCode = 0;
  ::GetExitCodeProcess(started.process.Get(), &exitCode);
  EXPECT_EQ(exitCode, static_cast<DWORD>(kavel::win32::kFailedStart));
}

// The resources of the program: what Windows reads before a line of it runs.
TEST_F(KavelExeWineTest, CarriesItsManifestVersionAndIconAndStaysSmall) {
  EXPECT_LT(fs::file_size(exe_), 2u * 1024 * 1024);
  HMODULE module =
      ::LoadLibraryExW(exe_.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  const auto resource = [&](LPCWSTR type, LPCWSTR name) {
    HRSRC found = ::FindResourceW(module, name, type);
    if (found == nullptr) return std::string();
    const auto* data = static_cast<const char*>(::LockResource(::LoadResource(module, found)));
    return data == nullptr ? std::string() : std::string(data, ::SizeofResource(module, found));
  };
  const std::string manifest = resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
  EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos);
  EXPECT_NE(manifest.find("true/pm"), std::string::npos);
  // Every Windows from 7 on, and the processor of this build (a 32-bit program names x86).
  for (const char* system : {"35138b9a-5d96-4fbd-8e2d-a2440225f93a", "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",
                             "1f676c76-80e1-4239-95bb-83d0f6d0da78", "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"})
    EXPECT_NE(manifest.find(system), std::string::npos) << system;
  EXPECT_NE(
      manifest.find(sizeof(void*) == 8 ? R"(name="Kavel" version="1.0.0.0" processorArchitecture="amd64")"
                                       : R"(name="Kavel" version="1.0.0.0" processorArchitecture="x86")"),
      std::string::npos);
  EXPECT_EQ(manifest.find("activeCodePage"), std::string::npos);

  const std::string version = resource(RT_VERSION, MAKEINTRESOURCEW(1));
  const auto utf16 = [](const std::wstring& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
  };
  EXPECT_NE(version.find(utf16(L"ProductName")), std::string::npos);
  EXPECT_NE(version.find(utf16(L"Kavel")), std::string::npos);
  EXPECT_NE(version.find(utf16(L"1.0.0")), std::string::npos);
  EXPECT_FALSE(resource(RT_GROUP_ICON, MAKEINTRESOURCEW(1)).empty());
  ::FreeLibrary(module);
}

// The version as Explorer's Properties and inventory tools read it, through version.dll: the version and the
// commit of the build that made this test program (KavelVersion.h), so a Kavel.exe of another commit, or one
// whose resource missed a new commit, fails here.
TEST_F(KavelExeWineTest, CarriesTheVersionAndTheCommitOfItsBuild) {
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(exe_.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(::GetFileVersionInfoW(exe_.c_str(), 0, size, block.data()));
  const auto text = [&](const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\041904B0\\") + name;
    if (!::VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0)
      return std::wstring(L"<absent>");
    return std::wstring(static_cast<const wchar_t*>(value));
  };
  const auto wide = [](std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); };
  EXPECT_EQ(text(L"FileVersion"), wide(KAVEL_VERSION_TEXT));
  EXPECT_EQ(text(L"ProductVersion"), wide(KAVEL_VERSION_TEXT));
  EXPECT_EQ(text(L"Commit"), wide(KAVEL_COMMIT_TEXT));
  EXPECT_EQ(text(L"ProductName"), L"Kavel");

  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\", &value, &length));
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed.dwFileVersionMS, static_cast<DWORD>(MAKELONG(KAVEL_VERSION_MINOR, KAVEL_VERSION_MAJOR)));
  EXPECT_EQ(fixed.dwFileVersionLS, static_cast<DWORD>(MAKELONG(0, KAVEL_VERSION_PATCH)));
  EXPECT_EQ(fixed.dwProductVersionMS, fixed.dwFileVersionMS);
  EXPECT_EQ(fixed.dwProductVersionLS, fixed.dwFileVersionLS);
}

}  // namespace
}  // namespace kavel::test
