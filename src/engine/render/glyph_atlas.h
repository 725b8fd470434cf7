#pragma once
// One texture holding every glyph drawn so far, per character and pixel
// size, packed in shelves. Glyphs are white with their coverage as alpha,
// so a vertex colour tints them. The texture starts small and doubles in
// both sides when full (glyphs keep their pixels; their uv shrinks); at its
// largest, a full texture is cleared and refilled by the glyphs drawn next
// (a frame may briefly show blanks). A frame that drew glyphs before the
// texture grew is drawn again by the presentation (FrameRecorder).
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

struct AtlasGlyph {
  UvRect uv;
  int width = 0, height = 0;
  int offsetX = 0, offsetY = 0;  // from the pen position on the line's top edge
  float advance = 0;
};

class GlyphAtlas {
 public:
  static GlyphAtlas& Get();

  // Renders the glyph on first use; its texture is re-uploaded on the next draw.
  AtlasGlyph Glyph(char32_t codepoint, int pixelSize);
  Texture& texture() { return *texture_; }
  // Empties the atlas (tests; a change of fonts).
  void Clear();

 private:
  GlyphAtlas();
  bool Place(int w, int h, int& x, int& y);

  bool Grow();

  // Each side; a screen of texts in one language fits the smallest.
  static constexpr int kFirstSize = 256;
  static constexpr int kLargestSize = 1024;
  int size_ = kFirstSize;
  std::shared_ptr<Texture> texture_;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
