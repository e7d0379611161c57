#include "ui/win32/gdi/Glyphs.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "ui/win32/gdi/SelectedObject.h"

namespace kavel::win32 {

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);  // the background, made transparent afterwards
constexpr COLORREF kOutline = RGB(48, 48, 48);
constexpr COLORREF kDbTop = RGB(150, 196, 245);
constexpr COLORREF kDbBody = RGB(40, 100, 200);
constexpr COLORREF kGreen = RGB(30, 150, 40);
constexpr COLORREF kBlue = RGB(30, 90, 200);
constexpr COLORREF kYellow = RGB(250, 200, 30);
constexpr COLORREF kBinBody = RGB(170, 176, 184);
constexpr COLORREF kBinLid = RGB(120, 126, 134);
constexpr COLORREF kPaper = RGB(255, 255, 255);

// Pens and brushes of one drawing; everything selected is put back and deleted on the way out.
class Painter {
 public:
  explicit Painter(HDC dc) : dc_(dc) {}

  void Use(COLORREF fill, COLORREF line, int width = 1) {
    // The previous pair is put back before it is deleted.
    selectedPen_.reset();
    selectedBrush_.reset();
    brush_.Reset(::CreateSolidBrush(fill));
    pen_.Reset(::CreatePen(PS_SOLID, width, line));
    selectedBrush_.emplace(dc_, brush_.Get());
    selectedPen_.emplace(dc_, pen_.Get());
  }
  void Polygon(std::initializer_list<POINT> points) {
    const std::vector<POINT> p(points);
    ::Polygon(dc_, p.data(), static_cast<int>(p.size()));
  }
  void Line(int x1, int y1, int x2, int y2) {
    ::MoveToEx(dc_, x1, y1, nullptr);
    ::LineTo(dc_, x2, y2);
  }
  HDC Dc() const { return dc_; }

 private:
  HDC dc_;
  // Declared before the selections, so they are deleted after them.
  BrushHandle brush_;
  PenHandle pen_;
  std::optional<SelectedObject> selectedBrush_;
  std::optional<SelectedObject> selectedPen_;
};

// A database cylinder between the columns left and right.
void DrawDatabase(Painter& p, int left, int right) {
  p.Use(kDbBody, kOutline);
  ::Ellipse(p.Dc(), left, 10, right, 15);
  const RECT body{left + 1, 3, right - 1, 13};
  p.Use(kDbBody, kDbBody);
  ::Rectangle(p.Dc(), body.left, body.top, body.right, body.bottom);
  p.Use(kDbBody, kOutline);
  p.Line(left, 3, left, 13);
  p.Line(right - 1, 3, right - 1, 13);
  p.Use(kDbTop, kOutline);
  ::Ellipse(p.Dc(), left, 1, right, 6);
}

// A document with a folded corner between the columns left and right.
void DrawDocument(Painter& p, int left, int right) {
  p.Use(kPaper, kOutline);
  p.Polygon({{left, 1}, {right - 4, 1}, {right - 1, 4}, {right - 1, 15}, {left, 15}});
  p.Line(right - 4, 1, right - 4, 4);
  p.Line(right - 4, 4, right - 1, 4);
  p.Use(kPaper, RGB(150, 150, 150));
  for (int y = 7; y <= 12; y += 2) p.Line(left + 2, y, right - 3, y);
}

// An arrow pointing left or right, its tip at x, centred on the row y.
void DrawArrow(Painter& p, int tip, int y, bool right, COLORREF color) {
  const int d = right ? -1 : 1;
  p.Use(color, kOutline);
  p.Polygon({{tip, y},
             {tip + 3 * d, y - 3},
             {tip + 3 * d, y - 1},
             {tip + 7 * d, y - 1},
             {tip + 7 * d, y + 1},
             {tip + 3 * d, y + 1},
             {tip + 3 * d, y + 3}});
}

// An arc of the circle around the middle with an arrow head at its end.
void DrawCircleArrow(Painter& p, POINT from, POINT to, POINT head1, POINT head2, POINT head3,
                     COLORREF color) {
  p.Use(color, color, 2);
  ::Arc(p.Dc(), 2, 2, 14, 14, from.x, from.y, to.x, to.y);
  p.Use(color, color);
  p.Polygon({head1, head2, head3});
}

void Paint(GlyphKind kind, Painter& p) {
  switch (kind) {
    case GlyphKind::Connect:
      DrawDatabase(p, 0, 11);
      p.Use(kYellow, kOutline);
      p.Polygon({{12, 3}, {7, 10}, {10, 10}, {8, 15}, {15, 7}, {12, 7}, {14, 3}});
      break;
    case GlyphKind::ClearFolders:
      p.Use(kBinLid, kOutline);
      ::Rectangle(p.Dc(), 6, 1, 10, 3);
      ::Rectangle(p.Dc(), 2, 3, 14, 5);
      p.Use(kBinBody, kOutline);
      p.Polygon({{3, 5}, {12, 5}, {11, 15}, {4, 15}});
      p.Use(kBinBody, kBinLid);
      for (int x = 5; x <= 10; x += 2) p.Line(x + (x > 7 ? 1 : 0), 7, x + (x > 7 ? 1 : 0), 13);
      break;
    case GlyphKind::RestartServices:
      // Arcs run counter-clockwise from their start to their end.
      DrawCircleArrow(p, {14, 8}, {2, 8}, {0, 7}, {6, 7}, {3, 11}, kGreen);
      DrawCircleArrow(p, {2, 8}, {14, 8}, {16, 9}, {10, 9}, {13, 5}, kGreen);
      break;
    case GlyphKind::ExportReplica:
      DrawDatabase(p, 0, 11);
      DrawArrow(p, 15, 11, true, kGreen);
      break;
    case GlyphKind::ToDatabase:
      DrawDatabase(p, 0, 11);
      DrawArrow(p, 8, 11, false, kGreen);
      break;
    case GlyphKind::ToFile:
      DrawDocument(p, 5, 16);
      DrawArrow(p, 9, 10, true, kBlue);
      break;
    case GlyphKind::FromFile:
      DrawDocument(p, 0, 11);
      DrawArrow(p, 15, 10, true, kGreen);
      break;
    case GlyphKind::Reload:
      DrawCircleArrow(p, {8, 2}, {14, 8}, {16, 7}, {10, 7}, {13, 11}, kBlue);
      break;
    case GlyphKind::Count:
      break;  // not a picture
  }
}

struct Pixels {
  BitmapHandle bitmap;
  std::uint32_t* bits = nullptr;
};

Pixels MakeDib(int size) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = size;
  info.bmiHeader.biHeight = -size;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  Pixels pixels;
  pixels.bitmap.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  pixels.bits = static_cast<std::uint32_t*>(bits);
  return pixels;
}

// Every pixel that the drawing left at the key colour becomes transparent; the others opaque. GdiAlphaBlend
// wants premultiplied pixels, which opaque and fully transparent ones already are.
void KeyToAlpha(std::uint32_t* bits, int count) {
  const std::uint32_t key = (GetRValue(kKey) << 16) | (GetGValue(kKey) << 8) | GetBValue(kKey);
  for (int i = 0; i < count; ++i) bits[i] = (bits[i] & 0xFFFFFF) == key ? 0 : (bits[i] | 0xFF000000u);
}

// The disabled look: grey by brightness, lightened towards the button face, half transparent.
void Fade(std::uint32_t* bits, int count) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t c = bits[i];
    if ((c >> 24) == 0) continue;
    const unsigned grey = (((c >> 16) & 0xFF) * 30 + ((c >> 8) & 0xFF) * 59 + (c & 0xFF) * 11) / 100;
    const unsigned light = 96 + grey * 5 / 8;
    const unsigned alpha = 160;
    const unsigned v = light * alpha / 255;  // premultiplied
    bits[i] = (alpha << 24) | (v << 16) | (v << 8) | v;
  }
}

}  // namespace

Glyph::Glyph(GlyphKind kind, int size) : size_(size) {
  Pixels normal = MakeDib(size);
  Pixels disabled = MakeDib(size);
  if (!normal.bitmap || !disabled.bitmap) return;
  const MemoryDcHandle memory(::CreateCompatibleDC(nullptr));
  if (!memory) return;
  {
    const HDC dc = memory.Get();
    const SelectedObject into(dc, normal.bitmap.Get());
    const RECT all{0, 0, size, size};
    const BrushHandle key(::CreateSolidBrush(kKey));
    ::FillRect(dc, &all, key.Get());
    // The pictures are drawn on the layout's grid and scaled to the window's density.
    ::SetMapMode(dc, MM_ANISOTROPIC);
    ::SetWindowExtEx(dc, kGlyphSize, kGlyphSize, nullptr);
    ::SetViewportExtEx(dc, size, size, nullptr);
    {
      Painter painter(dc);
      Paint(kind, painter);
    }
    ::GdiFlush();
  }

  KeyToAlpha(normal.bits, size * size);
  std::copy(normal.bits, normal.bits + size * size, disabled.bits);
  Fade(disabled.bits, size * size);
  normal_ = std::move(normal.bitmap);
  disabled_ = std::move(disabled.bitmap);
}

void Glyph::Draw(HDC dc, int x, int y, bool enabled) const {
  const HBITMAP bitmap = enabled ? normal_.Get() : disabled_.Get();
  if (bitmap == nullptr) return;
  const MemoryDcHandle source(::CreateCompatibleDC(dc));
  if (!source) return;
  const SelectedObject into(source.Get(), bitmap);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // gdi32's own entry of AlphaBlend: no msimg32 to load before the first button is painted.
  ::GdiAlphaBlend(dc, x, y, size_, size_, source.Get(), 0, 0, size_, size_, blend);
}

}  // namespace kavel::win32
