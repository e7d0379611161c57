#pragma once
// The shift state of a mouse message: its key flags, and Alt, which the flags leave out, read from the
// keyboard as the message is handled. ssDouble is the caller's to add: only the message tells a double click.
// And the shift state of a key message.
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

// Shift and Ctrl from the keyboard; Alt from the message's own context bit, which a system key message sets
// when Alt was down as the key was pressed.
inline TShiftState KeyShiftOf(LPARAM keyData) {
  TShiftState shift = 0;
  if (::GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (::GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  if ((keyData & (LPARAM{1} << 29)) != 0) shift |= ssAlt;
  return shift;
}

// The model names keys by their virtual-key codes.
static_assert(vkReturn == VK_RETURN && vkEscape == VK_ESCAPE && vkSpace == VK_SPACE && vkDown == VK_DOWN &&
              vkF4 == VK_F4);

}  // namespace kavel::win32
