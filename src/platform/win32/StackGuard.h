#pragma once
// GCC's stack cookies (-fstack-protector-strong) hold each protected frame against libssp's
// __stack_chk_guard, which libssp seeds in a constructor of its own through CryptAcquireContext: a
// cryptographic provider loaded by name, used once and freed again, at every start. Seeded first, from the
// system's random numbers, libssp keeps the value and loads nothing. (MSVC's runtime seeds its /GS cookie
// itself.)
namespace kavel::win32 {

// Called before the runtime's constructors, while no function that checks a stack cookie is running, and
// after the library search is restricted (RtlGenRandom loads cryptbase on Windows 7).
void SeedStackGuard() noexcept;

}  // namespace kavel::win32
