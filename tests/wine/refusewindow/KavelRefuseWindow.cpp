// A computer-based-training hook that refuses the creation of Kavel's main window, in whichever process of
// the desktop makes one, with ERROR_ACCESS_DENIED: installed for every thread of the desktop
// (SetWindowsHookExW(WH_CBT, RefuseKavelWindow, <this library>, 0)), so that the system loads it into
// Kavel.exe, whose start then fails as it does where the system refuses a window. The test of Kavel.exe's
// failed start (tests/wine/KavelExeWineTest.cpp) installs it.
//
// Its entry is DllMain itself, without a C runtime (tests/CMakeLists.txt); only user32 and kernel32 are
// called.
#include <windows.h>

extern "C" __declspec(dllexport) LRESULT CALLBACK RefuseKavelWindow(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    wchar_t name[64] = {};
    ::GetClassNameW(reinterpret_cast<HWND>(wParam), name, 64);
    if (::lstrcmpW(name, L"KavelWindow") == 0) {
      ::SetLastError(ERROR_ACCESS_DENIED);
      return 1;
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
  return TRUE;
}
