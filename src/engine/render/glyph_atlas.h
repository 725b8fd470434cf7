#pragma once
// One texture holding every glyph drawn so far, per character and pixel
// size, packed in shelves. Glyphs are white with their coverage as alpha,
// so a vertex colour tints them. The texture starts small and doubles in
// both sides when full (glyphs keep their pixels; their uv shrinks), unless
// it mostly holds glyphs not drawn lately; then, as at its largest, it is
// cleared and refilled by the glyphs drawn next. A frame that laid out
// glyphs before the texture changed size is drawn again by the presentation
// (FrameRecorder), so no frame shows blanks.
//
// The atlas keeps only the glyphs' coverage, a byte a pixel; the texture
// reads its white picture from it when it uploads (to a new device too) and
// does not keep it: a quarter of the memory a kept picture would take.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

struct GlyphBitmap;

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
  // Changes whenever glyphs handed out before may no longer be where they
  // were (the texture grew or was emptied) or what they were (the fonts
  // changed): a layout kept from before is made again.
  uint64_t generation();
  // Empties the atlas (tests). A change of the fonts' faces empties it too.
  void Clear();

 private:
  GlyphAtlas();
  bool Place(int w, int h, int& x, int& y);

  bool Grow();
  bool MakeRoom();
  void FollowFonts();
  // The texture's picture: white, the coverage as alpha.
  Bitmap Picture() const;
  void CopyIn(const GlyphBitmap& glyph, int x, int y);

  struct Cached {
    AtlasGlyph glyph;
    int64_t lastFrame = 0;  // the frame that last asked for it
  };

  // Each side; a screen of texts in one language fits the smallest.
  static constexpr int kFirstSize = 256;
  static constexpr int kLargestSize = 1024;
  // From this size a full atlas mostly holding glyphs not drawn lately
  // starts again instead of growing.
  static constexpr int kEvictFromSize = 512;
  int size_ = kFirstSize;
  std::vector<uint8_t> coverage_;  // size_ × size_, row by row
  std::shared_ptr<Texture> texture_;
  std::unordered_map<uint64_t, Cached> glyphs_;
  uint64_t fontGeneration_ = 0;
  uint64_t generation_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
