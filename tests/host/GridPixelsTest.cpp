#include "ui/win32/grid/GridPixels.h"

#include <gtest/gtest.h>

namespace kavel::win32 {
namespace {

struct Densities : ::testing::TestWithParam<unsigned> {};

// Every pixel belongs to the model point that owns it: the pixel of its model value is not beyond it, and the
// next model value's pixel is.
TEST_P(Densities, EveryPixelMapsToTheModelValueWhosePixelsHoldIt) {
  const GridPixels pixels{GetParam()};
  for (int p = -300; p <= 300; ++p) {
    const int model = pixels.ToModel(p);
    EXPECT_LE(pixels.ToPixels(model), p) << p;
    EXPECT_GT(pixels.ToPixels(model + 1), p) << p;
  }
}

TEST_P(Densities, AModelValuePaintedComesBackAsItself) {
  const GridPixels pixels{GetParam()};
  for (int v = -300; v <= 300; ++v) EXPECT_EQ(pixels.ToModel(pixels.ToPixels(v)), v) << v;
}

TEST_P(Densities, AnAreaIsAsWideInTheModelAsItsLastPixelNeeds) {
  const GridPixels pixels{GetParam()};
  for (int p = 1; p <= 300; ++p) {
    EXPECT_EQ(pixels.ExtentToModel(p), pixels.ToModel(p - 1) + 1) << p;
    EXPECT_LT(pixels.ToPixels(pixels.ExtentToModel(p) - 1), p) << p;
  }
}

INSTANTIATE_TEST_SUITE_P(GridPixels, Densities, ::testing::Values(96u, 120u, 144u, 168u, 192u, 240u));

struct SizeCase {
  unsigned dpi;
  int model;
  int pixels;      // ToPixels(model): rounded up, also below zero
  int back;        // ToModel(model taken as pixels): rounded down, also below zero
  int linePixels;  // LinePixels(model)
};

TEST(GridPixels, ScalesSizesUpAndPixelsDown) {
  for (const SizeCase& c : {
           SizeCase{96, 0, 0, 0, 0},     SizeCase{96, 1, 1, 1, 1},      SizeCase{96, 68, 68, 68, 68},
           SizeCase{96, -5, -5, -5, 0},  SizeCase{120, 1, 2, 0, 1},     SizeCase{120, 2, 3, 1, 2},
           SizeCase{120, 4, 5, 3, 5},    SizeCase{120, 18, 23, 14, 22}, SizeCase{120, 68, 85, 54, 85},
           SizeCase{120, -1, -1, -1, 0}, SizeCase{120, -3, -3, -3, 0},  SizeCase{144, 1, 2, 0, 1},
           SizeCase{144, 2, 3, 1, 3},    SizeCase{144, 3, 5, 2, 4},     SizeCase{144, 18, 27, 12, 27},
           SizeCase{144, -1, -1, -1, 0}, SizeCase{144, -2, -3, -2, 0},  SizeCase{192, 1, 2, 0, 2},
           SizeCase{192, 3, 6, 1, 6},    SizeCase{192, -1, -2, -1, 0},  SizeCase{192, 68, 136, 34, 136},
       }) {
    const GridPixels pixels{c.dpi};
    EXPECT_EQ(pixels.ToPixels(c.model), c.pixels) << c.dpi << " dpi, " << c.model;
    EXPECT_EQ(pixels.ToModel(c.model), c.back) << c.dpi << " dpi, " << c.model;
    EXPECT_EQ(pixels.LinePixels(c.model), c.linePixels) << c.dpi << " dpi, " << c.model;
  }
}

TEST(GridPixels, AnUnknownDensityIsTheModelsOwn) {
  EXPECT_EQ(GridPixels::At(0).dpi, 96u);
  EXPECT_EQ(GridPixels::At(0).ToPixels(68), 68);
  EXPECT_EQ(GridPixels::At(144).dpi, 144u);
}

// The second body cell of a grid with 68- and 18-pixel columns: its right and lower line keep the density's
// line width, the cell the rest.
TEST(GridPixels, ACellLeavesItsLinesAtTheirScaledWidth) {
  struct Case {
    unsigned dpi;
    TRect pixels;
  };
  const TRect cell{69, 19, 87, 37};
  for (const Case& c : {Case{96, {69, 19, 87, 37}}, Case{120, {87, 24, 109, 47}},
                        Case{144, {104, 29, 131, 56}}, Case{192, {138, 38, 174, 74}}}) {
    EXPECT_EQ(GridPixels{c.dpi}.CellToPixels(cell, 1), c.pixels) << c.dpi;
  }
  EXPECT_EQ(GridPixels{120}.ToPixels(cell), (TRect{87, 24, 109, 47}));
}

}  // namespace
}  // namespace kavel::win32
