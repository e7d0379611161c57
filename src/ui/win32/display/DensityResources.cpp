#include "ui/win32/display/DensityResources.h"

#include "ui/win32/display/Dpi.h"

namespace kavel::win32 {

namespace {

FontHandle MakeFont(UINT dpi, bool underline) {
  return FontHandle(::CreateFontW(FontHeight(dpi), 0, 0, 0, FW_NORMAL, FALSE, underline ? TRUE : FALSE, FALSE,
                                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_DONTCARE, L"Tahoma"));
}

}  // namespace

DensityResources::DensityResources(UINT dpi) : text_(MakeFont(dpi, false)), link_(MakeFont(dpi, true)) {
  for (size_t i = 0; i < glyphs_.size(); ++i)
    glyphs_[i] = Glyph(static_cast<GlyphKind>(i), Scale(kGlyphSize, dpi));
}

}  // namespace kavel::win32
