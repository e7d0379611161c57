#pragma once
// The shift state of a mouse message: its key flags, and Alt, which the flags leave out, read from the
// keyboard as the message is handled. ssDouble is the caller's to add: only the message tells a double click.
#include <windows.h>

#include "app/model/Types.h"

namespace kavel::win32 {

inline TShiftState ShiftOf(WPARAM keys) {
  TShiftState shift = 0;
  if ((keys & MK_SHIFT) != 0) shift |= ssShift;
  if ((keys & MK_CONTROL) != 0) shift |= ssCtrl;
  if ((keys & MK_LBUTTON) != 0) shift |= ssLeft;
  if ((keys & MK_RBUTTON) != 0) shift |= ssRight;
  if ((keys & MK_MBUTTON) != 0) shift |= ssMiddle;
  if (::GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

}  // namespace kavel::win32
