#pragma once
// The program from its entry on: the real ports, the application object, the window's start (Start.h) and
// its message loop.
// Kavel.exe's entry runs it after restricting where libraries are loaded from
// (platform/win32/LibrarySearch.h).
namespace kavel::win32 {

// Runs until the window has closed; the program's exit code.
int RunProgram();

}  // namespace kavel::win32
