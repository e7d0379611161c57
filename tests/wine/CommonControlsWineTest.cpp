// The common controls, loaded at the first call into them (cmake/DelayLoad.cmake) through the hook that
// loads every such library (src/platform/win32/DelayLoadSearch.cpp): version 6 from the side-by-side store,
// which this program's manifest names as Kavel.exe's does, not the system folder's version 5.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlwapi.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/SystemSupport.h"

namespace kavel::test {
namespace {

namespace fs = std::filesystem;

// The version that the library's DllGetVersion reports; 0 when it has none.
DWORD MajorVersionOf(HMODULE library) {
  const auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(
      reinterpret_cast<void (*)()>(::GetProcAddress(library, "DllGetVersion")));
  DLLVERSIONINFO version{};
  version.cbSize = sizeof(version);
  if (getVersion == nullptr || FAILED(getVersion(&version))) return 0;
  return version.dwMajorVersion;
}

fs::path PathOf(HMODULE library) {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(library, path, MAX_PATH);
  return fs::path(path);
}

TEST(CommonControlsWineTest, TheLibraryLoadedAtTheFirstCallIsVersion6FromTheSideBySideStore) {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES;
  ASSERT_TRUE(::InitCommonControlsEx(&controls));
  // The one that the hook loaded, and no other.
  const std::vector<LoadedLibrary> libraries = LoadedNamed(0, L"comctl32.dll");
  ASSERT_EQ(libraries.size(), 1u);
  HMODULE loaded = libraries[0].module;
  const fs::path path = PathOf(loaded);
  EXPECT_NE(::lstrcmpiW(path.parent_path().c_str(), SystemFolder().c_str()), 0) << path;
  EXPECT_EQ(NotCommonControls6FromTheStore(path), L"") << path;

  // The system folder's own copy, loaded by its path, is version 5 on Windows, and DllGetVersion tells the
  // two apart. Wine has one library for both paths (the same module), whose DllGetVersion answers 5.81
  // whichever path loaded it: there the path above says which version was loaded.
  const fs::path systemCopy = fs::path(SystemFolder()) / L"comctl32.dll";
  HMODULE system = ::LoadLibraryExW(systemCopy.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  ASSERT_NE(system, nullptr);
  if (system != loaded) {
    EXPECT_GE(MajorVersionOf(loaded), 6u) << path;
    EXPECT_LT(MajorVersionOf(system), 6u) << PathOf(system);
  } else {
    EXPECT_EQ(MajorVersionOf(loaded), 5u) << "Wine's one library now answers another version";
  }
  ::FreeLibrary(system);
}

}  // namespace
}  // namespace kavel::test
