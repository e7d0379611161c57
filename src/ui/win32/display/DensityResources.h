#pragma once
// The window's fonts and the buttons' pictures at one density. A window that moves to another density makes
// a new set and keeps the old one until no control uses it any more.
#include <windows.h>

#include <array>

#include "ui/win32/gdi/Glyphs.h"
#include "ui/win32/gdi/UiHandles.h"

namespace kavel::win32 {

class DensityResources {
 public:
  DensityResources() = default;
  explicit DensityResources(UINT dpi);

  HFONT Text() const { return text_.Get(); }
  // Underlined, for the links.
  HFONT Link() const { return link_.Get(); }
  const Glyph& GlyphOf(GlyphKind kind) const { return glyphs_[static_cast<size_t>(kind)]; }

 private:
  FontHandle text_;
  FontHandle link_;
  std::array<Glyph, kGlyphKinds> glyphs_;
};

}  // namespace kavel::win32
