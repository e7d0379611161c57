#pragma once
// The pictures of the buttons, drawn in code at the window's density: the glyph of the connect button,
// the three images of the transport buttons and the two-state glyphs of the profile page's buttons.
#include <windows.h>

#include <cstddef>

#include "ui/win32/gdi/UiHandles.h"

namespace kavel::win32 {

enum class GlyphKind {
  Connect,          // the connect button: a database with a lightning bolt
  ClearFolders,     // image 0: a waste bin
  RestartServices,  // image 1: two arrows in a circle
  ExportReplica,    // image 2: a database with an arrow leaving it
  ToDatabase,       // an arrow into a database
  ToFile,           // an arrow into a document
  FromFile,         // an arrow out of a document
  Reload,           // one arrow in a circle
  Count,            // how many kinds there are: stays last
};

inline constexpr size_t kGlyphKinds = static_cast<size_t>(GlyphKind::Count);

// The side of every picture in layout pixels (at 96 DPI).
inline constexpr int kGlyphSize = 16;

// One picture of kGlyphSize x kGlyphSize layout pixels in its normal and its disabled (grey, faded) look.
class Glyph {
 public:
  Glyph() = default;
  Glyph(GlyphKind kind, int size);

  int Size() const { return size_; }
  void Draw(HDC dc, int x, int y, bool enabled) const;

 private:
  int size_ = 0;
  BitmapHandle normal_;
  BitmapHandle disabled_;
};

}  // namespace kavel::win32
