// A text's kept layout is used only while it still shows the right glyphs:
// a change of string or style, and any change of the glyph atlas (grown,
// emptied), lays it out again.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/fonts.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/text_layout.h"
#include "engine/render/utf8.h"

namespace engine {
namespace {

int AtlasSide() { return GlyphAtlas::Get().texture().width(); }

// Every glyph of `layout` is where the atlas has it now, at `pixelSize`.
void ExpectCurrent(const TextLayout& layout, const std::string& text, int pixelSize, const char* what) {
  std::u32string chars = DecodeUtf8(text);
  ASSERT_EQ(layout.glyphs.size(), chars.size()) << what;
  for (size_t i = 0; i < chars.size(); ++i) {
    AtlasGlyph now = GlyphAtlas::Get().Glyph(chars[i], pixelSize);
    EXPECT_EQ(layout.glyphs[i].glyph.uv.u0, now.uv.u0) << what << " glyph " << i;
    EXPECT_EQ(layout.glyphs[i].glyph.uv.v1, now.uv.v1) << what << " glyph " << i;
  }
}

TEST(TextLayoutCache, LaysOutAgainWhenTheStringTheStyleOrTheAtlasChanges) {
  ASSERT_TRUE(Fonts::Available());
  GlyphAtlas::Get().Clear();
  TextLayoutCache cache;
  const TextStyle style{40, TextAnchor::UpperLeft, 0, 1};
  EXPECT_EQ(cache.Get("ABC", style).glyphs.size(), 3u);
  EXPECT_EQ(cache.Get("ABCD", style).glyphs.size(), 4u) << "a new string";
  TextStyle bigger = style;
  bigger.pixelSize = 80;
  EXPECT_GT(cache.Get("ABCD", bigger).width, cache.Get("ABCD", style).width * 1.5f) << "a new size";

  // The atlas grows (uvs shrink) while the layout is kept, then is emptied.
  for (int size = 20; AtlasSide() == 256; ++size)
    for (char32_t c = U'A'; c <= U'Z'; ++c) GlyphAtlas::Get().Glyph(c, size);
  ExpectCurrent(cache.Get("ABCD", style), "ABCD", 40, "after the atlas grew");
  GlyphAtlas::Get().Clear();
  ExpectCurrent(cache.Get("ABCD", style), "ABCD", 40, "after the atlas was emptied");
  GlyphAtlas::Get().Clear();
}

// The layout that itself makes the atlas grow holds glyphs placed before the
// growth: the next use must not keep it.
TEST(TextLayoutCache, ALayoutThatGrewTheAtlasIsMadeAgain) {
  ASSERT_TRUE(Fonts::Available());
  GlyphAtlas::Get().Clear();
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int size = 20; size < 200; ++size) {
    TextLayoutCache cache;
    const TextStyle style{size, TextAnchor::UpperLeft, 0, 1};
    cache.Get(alphabet, style);
    if (AtlasSide() == 256) continue;
    ExpectCurrent(cache.Get(alphabet, style), alphabet, size, "the layout asked for again");
    break;
  }
  EXPECT_GT(AtlasSide(), 256);
  GlyphAtlas::Get().Clear();
}

}  // namespace
}  // namespace engine
