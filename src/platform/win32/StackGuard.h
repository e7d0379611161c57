#pragma once
// GCC's stack cookies (-fstack-protector-strong) hold each protected frame against __stack_chk_guard and call
// __stack_chk_fail when a frame's cookie was overwritten; the fortified C string functions call __chk_fail
// when a copy would overrun its buffer. Kavel defines all of them itself (StackGuard.cpp), so that libssp's
// own guard, which seeds itself in a constructor through advapi32's CryptAcquireContextA and CryptGenRandom,
// is not linked: Windows 7 on forwards those to cryptsp.dll, which is no known DLL, and a forwarded import is
// resolved by the loader's search before any code of the program can restrict it. (MSVC's runtime seeds its
// /GS cookie itself, and ends the process the same way.)
namespace kavel::win32 {

// Called before the runtime's constructors, while no function that checks a stack cookie is running, and
// after the library search is restricted: the system's random numbers (advapi32's SystemFunction036), looked
// up when the program runs, are forwarded to cryptbase.dll, loaded then from the system folder.
void SeedStackGuard() noexcept;

}  // namespace kavel::win32
