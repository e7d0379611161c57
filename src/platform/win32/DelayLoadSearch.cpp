// A library that the program loads at its first call into it (cmake/DelayLoad.cmake) is loaded from the
// system folder alone, on every mode of LibrarySearch.h: the loader asks its notification hook, here, before
// it would load the library by name itself, and takes the library that the hook hands it. Where the system
// folder lacks the library, the hook hands the loader the program's own image, which has no exports, so that
// each call fails with an Error naming the library (DelayLoadFailure.cpp) and the loader never searches for
// that name elsewhere.
#include "platform/win32/WindowsApi.h"

#include <string>

#include "platform/win32/SystemLibrary.h"

namespace kavel::win32 {
namespace {

FARPROC WINAPI OnDelayLoadNotification(unsigned notification, PDelayLoadInfo info) noexcept {
  if (notification != dliNotePreLoadLibrary) return nullptr;
  const std::string narrow(info->szDll);
  const std::wstring name(narrow.begin(), narrow.end());
  // The loader keeps the library for as long as the program runs.
  HMODULE library = LoadSystemLibrary(name.c_str()).Release();
  return reinterpret_cast<FARPROC>(library != nullptr ? library : ::GetModuleHandleW(nullptr));
}

}  // namespace
}  // namespace kavel::win32

// The loader reads its notification hook under this name; the link keeps this definition in place of the
// runtime's empty one (cmake/DelayLoad.cmake). MSVC's delayimp.h declares it constant, mingw's does not.
extern "C" {
#ifdef _MSC_VER
// NOLINTNEXTLINE(bugprone-reserved-identifier): the loader's name.
const PfnDliHook __pfnDliNotifyHook2 = &kavel::win32::OnDelayLoadNotification;
#else
// NOLINTNEXTLINE(bugprone-reserved-identifier): the loader's name.
PfnDliHook __pfnDliNotifyHook2 = &kavel::win32::OnDelayLoadNotification;
#endif
}
