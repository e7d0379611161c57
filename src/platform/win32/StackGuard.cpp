#include "platform/win32/StackGuard.h"

#include <windows.h>

#ifdef __MINGW32__
namespace {

// A frame whose cookie was overwritten, or a fortified copy that would overrun, ends the process at once with
// the code that Windows gives a failed stack cookie. TerminateProcess raises no exception and calls no
// library's entry, so no handler of the program, and nothing an overrun may have put on the stack, runs, on
// every Windows. (The fast-fail interrupt is not used: a Windows that does not know it, as Windows 7, raises
// it as an exception, which the program's handlers see.)
[[noreturn, gnu::no_stack_protector, gnu::noinline]] void EndAtOnce() noexcept {
  // The call does not return for the calling process itself.
  for (;;) ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(STATUS_STACK_BUFFER_OVERRUN));
}

// Until it is seeded: no cookie is ever 0, and this one has a zero byte that ends a runaway string copy.
constexpr UINT_PTR kUnseededGuard = static_cast<UINT_PTR>(0x2B992DDFA23249D6ULL & ~UINT_PTR{0xFF});

}  // namespace

// The runtime's names: the compiler and the fortified functions call them.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
// The guard that every protected frame's cookie is a copy of: written once, before the first protected frame.
void* __stack_chk_guard = reinterpret_cast<void*>(kUnseededGuard);

[[gnu::noreturn, gnu::no_stack_protector]] void __stack_chk_fail() {
  EndAtOnce();
}

// The same, called by position-independent code; defined here too, so that no reference to it
// (libssp_nonshared has one) links libssp's own guard object back in with its cryptographic imports.
[[gnu::noreturn, gnu::no_stack_protector]] void __stack_chk_fail_local() {
  EndAtOnce();
}

[[gnu::noreturn, gnu::no_stack_protector]] void __chk_fail() {
  EndAtOnce();
}
}
// NOLINTEND(bugprone-reserved-identifier)
#endif

namespace kavel::win32 {

#ifdef __MINGW32__
// Without a cookie of its own: the guard changes while it runs.
[[gnu::no_stack_protector]] void SeedStackGuard() noexcept {
  // advapi32 is a known DLL and loaded in every process that imports it, as Kavel does.
  using GenRandom = BOOLEAN(WINAPI*)(PVOID, ULONG);
  const auto genRandom = reinterpret_cast<GenRandom>(reinterpret_cast<void (*)()>(
      ::GetProcAddress(::GetModuleHandleW(L"advapi32.dll"), "SystemFunction036")));
  void* seed = nullptr;
  if (genRandom != nullptr && genRandom(&seed, sizeof(seed)) && seed != nullptr) {
    __stack_chk_guard = seed;
    return;
  }
  // Where the system gives none: what differs from start to start, as MSVC's runtime mixes it.
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  LARGE_INTEGER counter{};
  ::QueryPerformanceCounter(&counter);
  UINT_PTR mixed = kUnseededGuard ^ reinterpret_cast<UINT_PTR>(&seed);
  mixed ^= (static_cast<UINT_PTR>(now.dwHighDateTime) << 16) ^ now.dwLowDateTime;
  mixed ^= static_cast<UINT_PTR>(counter.QuadPart) ^ (static_cast<UINT_PTR>(::GetCurrentProcessId()) << 8);
  mixed ^= static_cast<UINT_PTR>(::GetCurrentThreadId()) << 20;
  __stack_chk_guard = reinterpret_cast<void*>(mixed != 0 ? mixed : kUnseededGuard);
}
#else
void SeedStackGuard() noexcept {}
#endif

}  // namespace kavel::win32
