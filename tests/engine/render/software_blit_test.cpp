// The software renderer's own blits: a picture by its opacity runs, a
// rectangle of one colour, the nearest-texel scaled copy. The expected
// blends are pixels SDL's own blitters gave for the same inputs.
#include "engine/render/software_blit.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

constexpr uint32_t Pixel(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t a) {
  return c0 | c1 << 8 | c2 << 16 | a << 24;
}

struct Canvas {
  Canvas(int w, int h, uint32_t fill) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
  PixelView view() { return {pixels.data(), width, height, width}; }
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  int width, height;
  std::vector<uint32_t> pixels;
};

TEST(SoftwareBlit, TranslucentPixelsBlendAsSdlBlendsASurface) {
  struct Row {
    uint32_t source, below, expected;
  } rows[] = {
      {Pixel(108, 89, 136, 60), Pixel(219, 133, 136, 94), Pixel(191, 121, 134, 130)},
      {Pixel(126, 1, 22, 129), Pixel(197, 58, 115, 180), Pixel(159, 28, 67, 216)},
      {Pixel(255, 255, 255, 1), Pixel(0, 0, 0, 255), Pixel(0, 0, 0, 253)},
      {Pixel(255, 0, 255, 254), Pixel(255, 255, 255, 255), Pixel(253, 0, 253, 253)},
  };
  for (const Row& row : rows) {
    Canvas canvas(1, 1, row.below);
    OpacityRuns runs(&row.source, 1, 1, 1);
    DrawPicture(canvas.view(), {0, 0, 1, 1}, 0, 0, &row.source, 1, runs, {0, 0, 1, 1});
    EXPECT_EQ(canvas.At(0, 0), row.expected) << std::hex << row.source << " over " << row.below;
  }
}

TEST(SoftwareBlit, OneColourBlendsAsSdlBlendsAColourModulatedCopy) {
  struct Row {
    uint32_t colour, below, expected;
  } rows[] = {
      {Pixel(200, 100, 50, 120), Pixel(10, 20, 30, 255), Pixel(99, 57, 38, 255)},
      {Pixel(20, 10, 40, 150), Pixel(60, 90, 120, 255), Pixel(35, 42, 72, 255)},
      {Pixel(90, 200, 160, 255), Pixel(60, 90, 120, 255), Pixel(90, 200, 160, 255)},
      {Pixel(255, 0, 0, 0), Pixel(60, 90, 120, 255), Pixel(60, 90, 120, 255)},
  };
  for (const Row& row : rows) {
    Canvas canvas(3, 2, row.below);
    DrawSolid(canvas.view(), {1, 0, 5, 1}, row.colour);
    EXPECT_EQ(canvas.At(1, 0), row.expected) << std::hex << row.colour << " over " << row.below;
    EXPECT_EQ(canvas.At(2, 0), row.expected);
    EXPECT_EQ(canvas.At(0, 0), row.below) << "outside the rectangle";
    EXPECT_EQ(canvas.At(1, 1), row.below) << "outside the rectangle";
  }
}

// A picture of a clear column, a translucent one and two opaque ones, drawn
// partly outside the clip: opaque pixels are copied as they are, clear ones
// leave the output alone, nothing lands outside the clip.
TEST(SoftwareBlit, APictureIsCopiedBlendedAndSkippedByItsRunsInsideTheClip) {
  const uint32_t clear = Pixel(9, 9, 9, 0), half = Pixel(255, 255, 255, 128), red = Pixel(255, 0, 0, 255),
                 blue = Pixel(0, 0, 255, 255), below = Pixel(0, 0, 0, 255);
  const std::vector<uint32_t> picture = {clear, half, red, blue, clear, half, red, blue};
  OpacityRuns runs(4, 2);  // found as drawn
  ASSERT_EQ(runs.height(), 2);
  const auto row = runs.Row(0, picture.data(), 4);
  ASSERT_EQ(row.size(), 2u);
  EXPECT_FALSE(row[0].opaque);
  EXPECT_TRUE(row[1].opaque);
  EXPECT_EQ(row[1].length, 2);

  Canvas canvas(6, 3, below);
  // The picture's columns 1-3 at x 2-4; the clip leaves out x 4 and row 2.
  DrawPicture(canvas.view(), {0, 0, 4, 2}, 2, 1, picture.data(), 4, runs, {1, 0, 3, 2});
  EXPECT_EQ(canvas.At(1, 1), below) << "left of the part drawn";
  EXPECT_EQ(canvas.At(2, 1), Pixel(127, 127, 127, 253));
  EXPECT_EQ(canvas.At(3, 1), red);
  EXPECT_EQ(canvas.At(4, 1), below) << "outside the clip";
  EXPECT_EQ(canvas.At(3, 2), below) << "below the clip";
  EXPECT_EQ(canvas.At(3, 0), below) << "above the picture";
}

// A tint multiplies each pixel first (as SDL's colour modulation), then the
// pixel blends as any: an opaque tint keeps opaque pixels opaque, a
// translucent one blends them, and a pixel it makes clear leaves the output
// alone. The expected pixels are SDL's blends of the tinted pixels.
TEST(SoftwareBlit, ATintedPictureBlendsAsSdlBlendsItsModulatedPixels) {
  const uint32_t below = Pixel(60, 90, 120, 255);
  const std::vector<uint32_t> picture = {Pixel(200, 100, 50, 255), Pixel(200, 100, 50, 2)};
  OpacityRuns runs(picture.data(), 2, 1, 2);
  struct Row {
    uint32_t tint, opaque, faint;
  } rows[] = {
      {Pixel(128, 255, 0, 255), Pixel(100, 100, 0, 255), Pixel(59, 88, 118, 253)},
      {Pixel(255, 255, 255, 100), Pixel(114, 93, 91, 253), below},
  };
  for (const Row& row : rows) {
    Canvas canvas(2, 1, below);
    DrawPicture(canvas.view(), {0, 0, 2, 1}, 0, 0, picture.data(), 2, runs, {0, 0, 2, 1}, row.tint);
    EXPECT_EQ(canvas.At(0, 0), row.opaque) << std::hex << row.tint;
    EXPECT_EQ(canvas.At(1, 0), row.faint) << std::hex << row.tint;
  }
}

// The nearest texel as SDL's stretch takes it, with only the part kept.
TEST(SoftwareBlit, AScaledCopyTakesTheNearestTexel) {
  const std::vector<uint32_t> picture = {Pixel(0, 0, 0, 255), Pixel(100, 0, 0, 255), Pixel(200, 0, 0, 255)};
  std::vector<uint32_t> out(4);
  // Three texels to seven pixels, of which pixels 2-5 are kept.
  Scale(picture.data(), 3, {0, 0, 3, 1}, 7, 1, {2, 0, 4, 1}, out);
  EXPECT_EQ(out, (std::vector<uint32_t>{picture[1], picture[1], picture[1], picture[2]}));
}

}  // namespace
}  // namespace engine
