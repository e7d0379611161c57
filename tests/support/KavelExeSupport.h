#pragma once
// Kavel.exe as the Windows tests meet it from outside: where the program is, its top-level window once it
// shows, and its settings file read back.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kavel::test {

inline std::wstring Environment(const wchar_t* name) {
  wchar_t value[MAX_PATH] = {};
  const DWORD length = ::GetEnvironmentVariableW(name, value, MAX_PATH);
  return length > 0 && length < MAX_PATH ? value : L"";
}

// KAVEL_EXE, or the Kavel.exe of the build that made this test program.
inline std::filesystem::path KavelExe() {
  if (const std::wstring path = Environment(L"KAVEL_EXE"); !path.empty()) return path;
  wchar_t self[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::filesystem::path folder = std::filesystem::path(self).parent_path();
  for (const std::filesystem::path& candidate :
       {folder / L"Kavel.exe", folder.parent_path() / L"Kavel.exe"}) {
    if (std::filesystem::exists(candidate)) return candidate;
  }
  return folder / L"Kavel.exe";
}

// A program that the tests start (tests/wine/programs), built beside this test program.
inline std::filesystem::path TestProgram(const wchar_t* name) {
  wchar_t self[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  return std::filesystem::path(self).parent_path() / name;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::wstring ReadKey(const std::filesystem::path& ini, const wchar_t* key) {
  wchar_t value[2048] = {};
  ::GetPrivateProfileStringW(L"general", key, L"<absent>", value, 2048, ini.c_str());
  return value;
}

// The top-level window captioned "Kavel" of the process; waits for it a bounded number of times.
inline HWND FindKavelWindow(DWORD process) {
  for (int attempt = 0; attempt < 1500; ++attempt) {
    for (HWND window = ::FindWindowExW(nullptr, nullptr, nullptr, L"Kavel"); window != nullptr;
         window = ::FindWindowExW(nullptr, window, nullptr, L"Kavel")) {
      DWORD owner = 0;
      ::GetWindowThreadProcessId(window, &owner);
      if (owner == process && ::IsWindowVisible(window)) return window;
    }
    ::Sleep(20);
  }
  return nullptr;
}

// The child window of that class and text; null when there is none.
inline HWND ChildOf(HWND window, const wchar_t* className, const std::wstring& text = {}) {
  struct Wanted {
    const wchar_t* className;
    const std::wstring& text;
    HWND found;
  } wanted{className, text, nullptr};
  ::EnumChildWindows(
      window,
      [](HWND child, LPARAM data) CALLBACK -> BOOL {  // stdcall on 32-bit Windows
        auto& w = *reinterpret_cast<Wanted*>(data);
        wchar_t name[64] = {}, caption[256] = {};
        ::GetClassNameW(child, name, 64);
        ::GetWindowTextW(child, caption, 256);
        if (::lstrcmpiW(name, w.className) != 0 || (!w.text.empty() && w.text != caption)) return TRUE;
        w.found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&wanted));
  return wanted.found;
}

// The text of a status line of another process, read as an assistive tool reads it: through a buffer in that
// process.
inline std::wstring RemoteStatusLine(HANDLE process, HWND bar) {
  DWORD_PTR length = 0;
  if (::SendMessageTimeoutW(bar, SB_GETTEXTLENGTHW, 0, 0, SMTO_ABORTIFHUNG, 5000, &length) == 0) return {};
  const SIZE_T bytes = (LOWORD(length) + 1) * sizeof(wchar_t);
  void* remote = ::VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (remote == nullptr) return {};
  std::wstring text(LOWORD(length) + 1, L'\0');
  DWORD_PTR copied = 0;
  if (::SendMessageTimeoutW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 5000,
                            &copied) == 0 ||
      !::ReadProcessMemory(process, remote, text.data(), bytes, nullptr))
    copied = 0;
  ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  text.resize(LOWORD(copied));
  return text;
}

// A copy of Kavel.exe in a folder of its own, removed afterwards: its settings file is written beside it.
class KavelExeStand : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = KavelExe();
    ASSERT_TRUE(std::filesystem::exists(source_))
        << "build the Kavel target, or set KAVEL_EXE: " << source_.string();
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    folder_ = std::filesystem::path(temp) / (L"kavel-exe-" + std::to_wstring(::GetCurrentProcessId()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    exe_ = folder_ / L"Kavel.exe";
    std::filesystem::copy_file(source_, exe_);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::filesystem::path source_, folder_, exe_;
};

// Wine's own switch, per program file name, for as long as it lives: how Wine loads each library named, for
// every start of that program ("" leaves the library out; "native,builtin" searches as Windows does for a
// library that is not a known DLL, the program's folder first). WINEDLLOVERRIDES reaches only a program that
// Wine itself starts; the key reaches one that another program starts too.
class ProgramDllOverrides {
 public:
  ProgramDllOverrides(const std::wstring& program, const std::vector<std::wstring>& libraries,
                      const std::wstring& order)
      : key_(L"Software\\Wine\\AppDefaults\\" + program) {
    HKEY overrides = nullptr;
    set_ = ::RegCreateKeyExW(HKEY_CURRENT_USER, (key_ + L"\\DllOverrides").c_str(), 0, nullptr, 0,
                             KEY_SET_VALUE, nullptr, &overrides, nullptr) == ERROR_SUCCESS;
    const auto bytes = static_cast<DWORD>((order.size() + 1) * sizeof(wchar_t));
    for (const std::wstring& library : libraries)
      set_ = set_ && ::RegSetValueExW(overrides, library.c_str(), 0, REG_SZ,
                                      reinterpret_cast<const BYTE*>(order.c_str()), bytes) == ERROR_SUCCESS;
    if (overrides != nullptr) ::RegCloseKey(overrides);
  }
  ~ProgramDllOverrides() { ::RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str()); }
  ProgramDllOverrides(const ProgramDllOverrides&) = delete;
  ProgramDllOverrides& operator=(const ProgramDllOverrides&) = delete;
  bool Set() const { return set_; }

 private:
  std::wstring key_;
  bool set_ = false;
};

}  // namespace kavel::test
