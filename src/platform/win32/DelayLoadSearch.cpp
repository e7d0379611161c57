// A library that the program loads at its first call into it (cmake/DelayLoad.cmake) is loaded from the
// system folder alone, on every mode of LibrarySearch.h: the loader asks its notification hook, here, before
// it would load the library by name itself, and takes the library that the hook hands it. Where the system
// folder lacks the library, the hook hands the loader the program's own image, which has no exports, so that
// each call fails with an Error naming the library (DelayLoadFailure.cpp) and the loader never searches for
// that name elsewhere.
//
// A library that the manifest's activation context redirects to the side-by-side store (the common controls,
// version 6) is loaded by its name alone, which the loader redirects before it searches anywhere, on every
// Windows: a load by its path in the system folder would take the system folder's version 5 instead.
#include "platform/win32/WindowsApi.h"

#include <string>

#include "platform/win32/SystemLibrary.h"

namespace kavel::win32 {
namespace {

// Whether the activation context in force (the manifest's, for the program's own thread) redirects a load of
// that name to the side-by-side store.
bool RedirectedSideBySide(const wchar_t* name) {
  ACTCTX_SECTION_KEYED_DATA redirection{};
  redirection.cbSize = sizeof(redirection);
  return ::FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, name,
                                    &redirection) != FALSE;
}

FARPROC WINAPI OnDelayLoadNotification(unsigned notification, PDelayLoadInfo info) noexcept {
  if (notification != dliNotePreLoadLibrary) return nullptr;
  const std::string narrow(info->szDll);
  const std::wstring name(narrow.begin(), narrow.end());
  // The loader keeps the library for as long as the program runs.
  HMODULE library = RedirectedSideBySide(name.c_str()) ? ::LoadLibraryW(name.c_str())
                                                       : LoadSystemLibrary(name.c_str()).Release();
  return reinterpret_cast<FARPROC>(library != nullptr ? library : ::GetModuleHandleW(nullptr));
}

}  // namespace
}  // namespace kavel::win32

// The loader reads its notification hook under this name; the link keeps this definition in place of the
// runtime's empty one (cmake/DelayLoad.cmake). MSVC's delayimp.h declares it constant, mingw's does not. It
// lies in a section of its own name, by which tools/check-imports finds it in an executable that keeps no
// symbols, to prove that every library loaded at its first call is loaded through it.
extern "C" {
#ifdef _MSC_VER
#pragma section(".dlhook", read)
// NOLINTNEXTLINE(bugprone-reserved-identifier): the loader's name.
__declspec(allocate(".dlhook")) const PfnDliHook __pfnDliNotifyHook2 = &kavel::win32::OnDelayLoadNotification;
#else
// NOLINTNEXTLINE(bugprone-reserved-identifier): the loader's name.
[[gnu::section(".dlhook")]] PfnDliHook __pfnDliNotifyHook2 = &kavel::win32::OnDelayLoadNotification;
#endif
}
