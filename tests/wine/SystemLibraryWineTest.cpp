// A library of Windows loaded from the system folder on the loader of each Windows, with a loader function of
// the test's own in place of the system's: the loader of Windows 7 without KB2533623 refuses
// LOAD_LIBRARY_SEARCH_SYSTEM32 as a parameter, and there the library is loaded by its full path in the system
// folder; a library that the system lacks is searched for nowhere else. Every call is recorded.
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/win32/SystemLibrary.h"
#include "support/SystemSupport.h"

namespace kavel::test {
namespace {

using win32::LibraryHandle;
using win32::LoaderFunctions;

constexpr DWORD kSearchFlags = LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_APPLICATION_DIR |
                               LOAD_LIBRARY_SEARCH_USER_DIRS | LOAD_LIBRARY_SEARCH_SYSTEM32 |
                               LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;

// A library that every Windows has in its system folder, and one that none has.
constexpr const wchar_t* kPresent = L"dwmapi.dll";
constexpr const wchar_t* kAbsent = L"kavelabsent.dll";

std::wstring FileOf(HMODULE library) {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameW(library, path, MAX_PATH);
  return std::wstring(path, length);
}

// How the loader of a Windows answers.
enum class Loader {
  // Windows 8 on, and Windows 7 with KB2533623: the system's own.
  Newest,
  // Windows 7 without KB2533623: every LOAD_LIBRARY_SEARCH flag refused as a parameter, the rest the
  // system's.
  Windows7WithoutUpdate,
};

struct Call {
  std::wstring name;
  DWORD flags;
  bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Call& call) {
  return out << std::string(call.name.begin(), call.name.end()) << " flags 0x" << std::hex << call.flags
             << std::dec;
}

struct LoadCase {
  const char* name;
  Loader loader;
  const wchar_t* library;
  bool loaded;  // from the system folder
  // The calls made, in order: "<system>" in a name stands for the system folder.
  std::vector<Call> calls;
};

std::ostream& operator<<(std::ostream& out, const LoadCase& c) {
  return out << c.name;
}

class SystemLibraryWineTest : public ::testing::TestWithParam<LoadCase> {
 protected:
  LoaderFunctions Of(Loader loader) {
    return {[this, loader](LPCWSTR name, HANDLE file, DWORD flags) -> HMODULE {
      calls_.push_back({name, flags});
      if (loader == Loader::Windows7WithoutUpdate && (flags & kSearchFlags) != 0) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      return ::LoadLibraryExW(name, file, flags);
    }};
  }

  std::vector<Call> calls_;
};

TEST_P(SystemLibraryWineTest, LoadsTheLibraryFromTheSystemFolderOnTheLoaderOfEachWindows) {
  const LoadCase& c = GetParam();
  const LibraryHandle library = win32::LoadSystemLibrary(c.library, Of(c.loader));
  if (c.loaded) {
    ASSERT_TRUE(library) << "not loaded";
    EXPECT_EQ(::lstrcmpiW(FileOf(library.Get()).c_str(), (SystemFolder() + L"\\" + c.library).c_str()), 0)
        << std::string(FileOf(library.Get()).begin(), FileOf(library.Get()).end());
  } else {
    EXPECT_FALSE(library);
  }
  std::vector<Call> expected = c.calls;
  for (Call& call : expected)
    if (const size_t at = call.name.find(L"<system>"); at != std::wstring::npos)
      call.name.replace(at, 8, SystemFolder());
  EXPECT_EQ(calls_, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Loaders, SystemLibraryWineTest,
    ::testing::Values(
        LoadCase{"Newest", Loader::Newest, kPresent, true, {{kPresent, LOAD_LIBRARY_SEARCH_SYSTEM32}}},
        LoadCase{"NewestLacksIt", Loader::Newest, kAbsent, false, {{kAbsent, LOAD_LIBRARY_SEARCH_SYSTEM32}}},
        LoadCase{"Windows7WithoutUpdate",
                 Loader::Windows7WithoutUpdate,
                 kPresent,
                 true,
                 {{kPresent, LOAD_LIBRARY_SEARCH_SYSTEM32},
                  {std::wstring(L"<system>\\") + kPresent, LOAD_WITH_ALTERED_SEARCH_PATH}}},
        LoadCase{"Windows7WithoutUpdateLacksIt",
                 Loader::Windows7WithoutUpdate,
                 kAbsent,
                 false,
                 {{kAbsent, LOAD_LIBRARY_SEARCH_SYSTEM32},
                  {std::wstring(L"<system>\\") + kAbsent, LOAD_WITH_ALTERED_SEARCH_PATH}}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavel::test
