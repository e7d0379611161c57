#pragma once
// The string grid control's own rule between model units (96 DPI) and the pixels of a display density.
// Pixels are the model's value times dpi / 96 rounded up, and a pixel maps back to the largest model value
// whose pixel is not beyond it, so every pixel belongs to exactly the cell that owns its model point and
// every model point painted lands on its own cell. This is not the layout's Scale and Unscale of Dpi.h, which
// round to the nearest: at 120 DPI, and for negative values, the two give other pixels.
//
// Plain arithmetic on the model's numbers, without the system's headers, so that it is tested on the host.
#include <algorithm>

#include "app/model/Types.h"

namespace kavel::win32 {

struct GridPixels {
  // Windows' design density (USER_DEFAULT_SCREEN_DPI), at which a model unit is one pixel.
  static constexpr unsigned kModelDpi = 96;

  unsigned dpi = kModelDpi;

  // At a display density; 0, a density that is not known, is the model's own.
  static GridPixels At(unsigned dpi) { return {dpi != 0 ? dpi : kModelDpi}; }

  int ToPixels(int value) const {
    const long long scaled = static_cast<long long>(value) * dpi;
    return static_cast<int>(scaled >= 0 ? (scaled + kModelDpi - 1) / kModelDpi : -(-scaled / kModelDpi));
  }
  int ToModel(int pixels) const {
    const long long scaled = static_cast<long long>(pixels) * kModelDpi;
    const long long d = dpi;
    return static_cast<int>(scaled >= 0 ? scaled / d : -((-scaled + d - 1) / d));
  }
  // Model size of an area that is this many pixels wide: every pixel inside maps below it.
  int ExtentToModel(int pixels) const { return ToModel(pixels - 1) + 1; }
  TRect ToPixels(const TRect& r) const {
    return {ToPixels(r.left), ToPixels(r.top), ToPixels(r.right), ToPixels(r.bottom)};
  }
  // Grid lines stay as thin as the density allows, the same on every line; the cell takes the rest of the
  // pixels of itself and its line.
  int LinePixels(int modelWidth) const {
    return modelWidth <= 0
               ? 0
               : std::max(1, static_cast<int>(static_cast<long long>(modelWidth) * dpi / kModelDpi));
  }
  TRect CellToPixels(const TRect& cell, int lineWidth) const {
    const int line = LinePixels(lineWidth);
    return {ToPixels(cell.left), ToPixels(cell.top), ToPixels(cell.right + lineWidth) - line,
            ToPixels(cell.bottom + lineWidth) - line};
  }
};

}  // namespace kavel::win32
