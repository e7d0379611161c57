#pragma once
// Small value types of the window model, named as the window toolkit names them.
#include <cstdint>

namespace kavel {

struct TColor {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const TColor&) const = default;
};

inline constexpr TColor clBlack{0, 0, 0};
inline constexpr TColor clGreen{0, 128, 0};
inline constexpr TColor clRed{255, 0, 0};
inline constexpr TColor clBlue{0, 0, 255};
// Marks a font that keeps the toolkit's default colour for its kind of control.
inline constexpr TColor clDefault{1, 2, 3};

struct TPoint {
  int x = 0, y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const TRect&) const = default;
};

// A place as the layout tables give it: left, top, width, height.
struct Bounds {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Bounds&) const = default;
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Shift and mouse-button state of a mouse event, as flags.
enum ShiftFlag : unsigned {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64,
};
using TShiftState = unsigned;

// A key of a key event, by the system's virtual-key code; a handler that takes the key sets it to 0.
using VirtualKey = unsigned short;
inline constexpr VirtualKey vkReturn = 0x0D;
inline constexpr VirtualKey vkEscape = 0x1B;
inline constexpr VirtualKey vkSpace = 0x20;
inline constexpr VirtualKey vkDown = 0x28;
inline constexpr VirtualKey vkF4 = 0x73;

// State of a grid cell being drawn, as flags.
enum GridDrawFlag : unsigned {
  gdSelected = 1,
  gdFocused = 2,
  gdFixed = 4,
};
using TGridDrawState = unsigned;

}  // namespace kavel
