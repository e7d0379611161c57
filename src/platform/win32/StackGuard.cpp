#include "platform/win32/StackGuard.h"

#include "platform/win32/WindowsApi.h"

#ifdef __MINGW32__
// libssp's guard; zero until it is seeded.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the runtime's name.
extern "C" void* __stack_chk_guard;
#endif

namespace kavel::win32 {

#ifdef __MINGW32__
// Without a cookie of its own: the guard changes while it runs.
[[gnu::no_stack_protector]] void SeedStackGuard() noexcept {
  void* seed = nullptr;
  // Where the system gives none, libssp seeds the guard itself.
  if (RtlGenRandom(&seed, sizeof(seed)) && seed != nullptr) __stack_chk_guard = seed;
}
#else
void SeedStackGuard() noexcept {}
#endif

}  // namespace kavel::win32
