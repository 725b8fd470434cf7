// The glyph atlas grows while the glyphs it holds are drawn, and starts
// again small when most of them were not drawn lately (the sizes a text
// passed through while an animation scaled it).
#include "engine/render/glyph_atlas.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/fonts.h"
#include "engine/time/time.h"

namespace engine {
namespace {

int AtlasSide() { return GlyphAtlas::Get().texture().width(); }

// The alphabet at one size after another, `sizesPerFrame` of them in each
// frame, until the atlas changes size from `side`.
void GrowFrom(int side, int sizesPerFrame) {
  int64_t frame = 1;
  for (int size = 20, n = 0; size < 240 && AtlasSide() == side; ++size, ++n) {
    if (n % sizesPerFrame == 0) PublishCurrentTime(Time{.frameCount = frame++});
    for (char32_t c = U'A'; c <= U'Z' && AtlasSide() == side; ++c) GlyphAtlas::Get().Glyph(c, size);
  }
}

TEST(GlyphAtlas, GrowsForGlyphsOnScreenAndStartsAgainWhenMostAreNotDrawnAnyMore) {
  ASSERT_TRUE(Fonts::Available());
  struct Row {
    const char* what;
    int sizesPerFrame;
    int sideAfter;
  } rows[] = {
      {"a screen of texts at many sizes: it grows", 1000, 1024},
      {"a text scaled by an animation, a size a frame: it starts again", 1, 256},
  };
  for (const Row& row : rows) {
    GlyphAtlas::Get().Clear();
    GrowFrom(256, row.sizesPerFrame);
    ASSERT_EQ(AtlasSide(), 512) << row.what;
    GrowFrom(512, row.sizesPerFrame);
    EXPECT_EQ(AtlasSide(), row.sideAfter) << row.what;
    AtlasGlyph g = GlyphAtlas::Get().Glyph(U'Q', 40);
    EXPECT_GT(g.width, 0) << row.what << ": a glyph asked for again is drawable";
    EXPECT_LE(g.uv.u1, 1.f) << row.what;
  }
  GlyphAtlas::Get().Clear();
  PublishCurrentTime(Time{});
}

// The glyph's pixels in the atlas's picture, as a new device would get them.
std::vector<Rgba8> PixelsOf(const AtlasGlyph& g) {
  const Bitmap picture = GlyphAtlas::Get().texture().Picture();
  const int x0 = int(g.uv.u0 * float(picture.width()) + 0.5f), y0 = int(g.uv.v0 * float(picture.height()) + 0.5f);
  std::vector<Rgba8> pixels;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) pixels.push_back(picture.At(x0 + x, y0 + y));
  return pixels;
}

TEST(GlyphAtlas, AGlyphKeepsItsPixelsWhenTheAtlasGrows) {
  ASSERT_TRUE(Fonts::Available());
  GlyphAtlas::Get().Clear();
  const AtlasGlyph first = GlyphAtlas::Get().Glyph(U'W', 30);
  const std::vector<Rgba8> before = PixelsOf(first);
  GlyphBitmap rendered = Fonts::RenderGlyph(U'W', 30);
  ASSERT_EQ(before.size(), rendered.coverage.size());
  for (size_t i = 0; i < before.size(); ++i)
    ASSERT_EQ(before[i], (Rgba8{255, 255, 255, rendered.coverage[i]})) << "white, the coverage as alpha";
  GrowFrom(256, 1000);
  ASSERT_EQ(AtlasSide(), 512);
  EXPECT_EQ(PixelsOf(GlyphAtlas::Get().Glyph(U'W', 30)), before);
  GlyphAtlas::Get().Clear();
  PublishCurrentTime(Time{});
}

}  // namespace
}  // namespace engine
