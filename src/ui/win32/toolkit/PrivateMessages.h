#pragma once
// Every private window message of the program, from one range (WM_APP and up), each window's in a block of
// its own: a message that reaches a window of one class is never another class's.
#include <windows.h>

namespace kavel::win32 {

// The main window's, posted to itself: the next piece of deferred work is due; the agreed close.
inline constexpr UINT kDeferredMessage = WM_APP + 1;
inline constexpr UINT kDestroyMessage = WM_APP + 3;

// The string grid control's, through which tests and assistive tools read it: what each carries and answers
// is told in StringGridMessages.h.
inline constexpr UINT KGM_GETCELLTEXT = WM_APP + 0x100;
inline constexpr UINT KGM_SETTEXTCELL = WM_APP + 0x101;
inline constexpr UINT KGM_GETCOLCOUNT = WM_APP + 0x102;
inline constexpr UINT KGM_GETROWCOUNT = WM_APP + 0x103;
inline constexpr UINT KGM_GETCURRENTCELL = WM_APP + 0x104;
inline constexpr UINT KGM_CELLRECT = WM_APP + 0x105;
inline constexpr UINT KGM_CELLCENTER = WM_APP + 0x106;

// The string grid control's, posted to itself: the WinEvents for assistive tools, raised once the handler
// that changed the model has returned.
inline constexpr UINT kRaiseGridWinEvents = WM_APP + 0x1F0;

// Any control's, posted to itself: an assistive tool's default action, done once the tool has its answer
// (ActAfterAnswer, Accessible.h). For the string grid, wParam = MAKEWPARAM(col, row) of the cell.
inline constexpr UINT kAccessibleAction = WM_APP + 0x1F1;

}  // namespace kavel::win32
