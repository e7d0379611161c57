// The window's fonts and the buttons' pictures at every density a display may have: Tahoma at 8 points of
// that density, the links' font the same underlined, and each picture the design's 16 x 16 picture drawn at
// the density's size, not the design's one enlarged or left small.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ui/win32/display/DensityResources.h"
#include "ui/win32/display/Dpi.h"
#include "ui/win32/gdi/SelectedObject.h"
#include "wine/support/DensityLines.h"
#include "wine/support/WineTestSupport.h"

namespace kavel::test {
namespace {

using win32::GlyphKind;
using win32::Scale;

constexpr UINT kDensities[] = {96, 120, 144, 168, 192};
constexpr GlyphKind kGlyphs[] = {
    GlyphKind::Connect,    GlyphKind::ClearFolders, GlyphKind::RestartServices, GlyphKind::ExportReplica,
    GlyphKind::ToDatabase, GlyphKind::ToFile,       GlyphKind::FromFile,        GlyphKind::Reload};

std::string Describe(HFONT font) {
  LOGFONTW face{};
  if (::GetObjectW(font, sizeof(face), &face) == 0) return "<no font>";
  return Narrow(face.lfFaceName) + " " + std::to_string(face.lfHeight) +
         (face.lfUnderline ? " underlined" : "");
}

// The pixels that the picture covers where it is drawn enabled at the corner of a larger empty area.
RECT InkOf(const win32::Glyph& glyph) {
  const int side = glyph.Size() * 2 + 2;
  constexpr COLORREF kEmpty = RGB(255, 0, 255);
  const win32::WindowDc screen(nullptr);
  const MemoryDc memory(::CreateCompatibleDC(screen.Get()));
  const win32::BitmapHandle bitmap(::CreateCompatibleBitmap(screen.Get(), side, side));
  {
    const win32::SelectedObject into(memory.Get(), bitmap.Get());
    const win32::BrushHandle empty(::CreateSolidBrush(kEmpty));
    const RECT all{0, 0, side, side};
    ::FillRect(memory.Get(), &all, empty.Get());
    glyph.Draw(memory.Get(), 0, 0, true);
  }
  const Image image = ReadBitmap(memory.Get(), bitmap.Get(), side, side);
  RECT ink{side, side, 0, 0};
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      if (image.At(x, y) == kEmpty) continue;
      ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y), std::max<LONG>(ink.right, x + 1),
             std::max<LONG>(ink.bottom, y + 1)};
    }
  }
  return ink;
}

TEST(DensityResourcesTest, TheTextsAreTahomaAt8PointsOfTheDensityAndOnlyTheLinksAreUnderlined) {
  for (const UINT dpi : kDensities) {
    const win32::DensityResources fonts(dpi);
    const std::string tahoma = "Tahoma " + std::to_string(win32::FontHeight(dpi));
    EXPECT_EQ(Describe(fonts.Text()), tahoma) << dpi << " dpi";
    EXPECT_EQ(Describe(fonts.Link()), tahoma + " underlined") << dpi << " dpi";
  }
}

TEST(DensityResourcesTest, EachPictureIsTheDesignsPictureDrawnAtTheDensitysSize) {
  const win32::DensityResources design(win32::kDesignDpi);
  for (const UINT dpi : kDensities) {
    const win32::DensityResources fonts(dpi);
    for (const GlyphKind kind : kGlyphs) {
      SCOPED_TRACE(testing::Message() << dpi << " dpi, picture " << static_cast<int>(kind));
      const win32::Glyph& glyph = fonts.GlyphOf(kind);
      EXPECT_EQ(glyph.Size(), Scale(16, dpi));
      // The design's ink scaled, give or take the pixel that rounding the outline's edges may add or take.
      const RECT drawn = InkOf(design.GlyphOf(kind));
      const RECT ink = InkOf(glyph);
      const LONG scaled[] = {Scale(drawn.left, dpi), Scale(drawn.top, dpi), Scale(drawn.right, dpi),
                             Scale(drawn.bottom, dpi)};
      const LONG found[] = {ink.left, ink.top, ink.right, ink.bottom};
      for (int edge = 0; edge < 4; ++edge) EXPECT_NEAR(found[edge], scaled[edge], 1) << "edge " << edge;
    }
  }
}

}  // namespace
}  // namespace kavel::test
