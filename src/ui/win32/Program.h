#pragma once
// The program from its entry on: the real ports, the application object, the window's start (Start.h) and
// its message loop.
// Kavel.exe's entry runs it after restricting where libraries are loaded from
// (platform/win32/LibrarySearch.h).
namespace kavel::win32 {

// The exit code of a start that failed, after its error box: a script that starts Kavel can tell.
constexpr int kFailedStart = 1;

// Runs until the window has closed; the program's exit code: 0 once the window has closed, kFailedStart when
// the window could not be started.
int RunProgram();

}  // namespace kavel::win32
