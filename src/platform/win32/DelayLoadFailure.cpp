// A library that the program loads at its first call into it (odbc32, shell32: cmake/DelayLoad.cmake) can be
// missing from a stripped Windows image, or lack a function. The runtime's loader then raises a structured
// exception, which no C++ handler catches and which ends the program. Its failure hook, here, makes that call
// fail instead with an Error that names the library or the function, thrown where the program made the call,
// so that it reaches the status line or the error box as any other error does.
//
// Nothing is thrown from the hook itself: the loader that calls it is C, called from an assembly thunk
// without unwind information, and an exception must not cross either. The hook hands the loader a function to
// call in place of the missing one, and that function throws. The loader jumps to it with the caller's own
// stack, as if the caller had called it: the exception leaves it straight into the caller's C++ frame, and,
// as it never returns, its parameters and calling convention, which are not the missing function's, are never
// used.
#include "platform/win32/WindowsApi.h"

#include <string>
#include <utility>

#include "platform/win32/SystemError.h"

namespace kavel::win32 {
namespace {

// The call that failed, from the hook to the function that the hook hands back. The loader passes nothing
// between the two; they run on the calling thread, one right after the other.
struct FailedCall {
  // Names in the program's own image, which outlives every call.
  const char* library = nullptr;
  const char* function = nullptr;
  DWORD ordinal = 0;
  bool libraryMissing = false;
  DWORD error = ERROR_SUCCESS;
  // The slot of the program's table that the loader fills with what the hook hands back, and what it held.
  FARPROC* slot = nullptr;
  FARPROC loader = nullptr;
};

thread_local FailedCall failedCall;

std::wstring Widen(const char* text) {
  const std::string narrow(text);
  return {narrow.begin(), narrow.end()};
}

[[noreturn]] void FailTheCall() {
  const FailedCall call = std::exchange(failedCall, {});
  // The loader has put this function in the table in place of the missing one: put the loader back, so that
  // every call comes through the hook again with its own failure.
  if (call.slot != nullptr)
    ::InterlockedCompareExchangePointer(reinterpret_cast<PVOID*>(call.slot),
                                        reinterpret_cast<PVOID>(call.loader),
                                        reinterpret_cast<PVOID>(&FailTheCall));
  if (call.library == nullptr) throw Error(L"Cannot load a library of Windows that Kavel needs");
  const std::wstring library = Widen(call.library);
  if (call.libraryMissing) throw SystemError(L"Cannot load " + library, call.error);
  const std::wstring function =
      call.function != nullptr ? Widen(call.function) : L"#" + std::to_wstring(call.ordinal);
  throw SystemError(L"Cannot find the function " + function + L" in " + library, call.error);
}

FARPROC WINAPI OnDelayLoadFailure(unsigned notification, PDelayLoadInfo info) noexcept {
  HMODULE self = ::GetModuleHandleW(nullptr);
  // The program's own image stands in for a library that cannot be loaded: it has no exports, so each
  // function of that library then fails on its own, below, and names the library.
  if (notification == dliFailLoadLib) return reinterpret_cast<FARPROC>(self);
  if (notification != dliFailGetProc) return nullptr;
  FailedCall& call = failedCall;
  call.library = info->szDll;
  call.function = info->dlp.fImportByName ? info->dlp.szProcName : nullptr;
  call.ordinal = info->dlp.fImportByName ? 0 : info->dlp.dwOrdinal;
  call.libraryMissing = info->hmodCur == self;
  call.error = call.libraryMissing ? static_cast<DWORD>(ERROR_MOD_NOT_FOUND) : info->dwLastError;
  call.slot = info->ppfn;
  call.loader = *info->ppfn;
  return reinterpret_cast<FARPROC>(&FailTheCall);
}

}  // namespace
}  // namespace kavel::win32

// The loader reads its failure hook under this name; the link keeps this definition in place of the runtime's
// empty one (cmake/DelayLoad.cmake). MSVC's delayimp.h declares it constant, mingw's does not.
extern "C" {
#ifdef _MSC_VER
// NOLINTNEXTLINE(bugprone-reserved-identifier): the loader's name.
const PfnDliHook __pfnDliFailureHook2 = &kavel::win32::OnDelayLoadFailure;
#else
// NOLINTNEXTLINE(bugprone-reserved-identifier): the loader's name.
PfnDliHook __pfnDliFailureHook2 = &kavel::win32::OnDelayLoadFailure;
#endif
}
