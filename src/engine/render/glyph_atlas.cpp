#include "engine/render/glyph_atlas.h"

#include <algorithm>

#include "engine/platform/fonts.h"

namespace engine {

GlyphAtlas& GlyphAtlas::Get() {
  static GlyphAtlas atlas;
  return atlas;
}

GlyphAtlas::GlyphAtlas() : texture_(std::make_shared<Texture>("glyphs", Bitmap(kSize, kSize), false)) {}

void GlyphAtlas::Clear() {
  glyphs_.clear();
  texture_->SetImage(Bitmap(kSize, kSize));
  shelfX_ = shelfY_ = shelfHeight_ = 0;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (w > kSize || h > kSize) return false;
  if (shelfX_ + w > kSize) {
    shelfY_ += shelfHeight_ + 1;
    shelfX_ = shelfHeight_ = 0;
  }
  if (shelfY_ + h > kSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

AtlasGlyph GlyphAtlas::Glyph(char32_t cp, int pixelSize) {
  uint64_t key = (uint64_t(pixelSize) << 32) | cp;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  GlyphBitmap bitmap = Fonts::RenderGlyph(cp, pixelSize);
  AtlasGlyph g{{}, bitmap.width, bitmap.height, bitmap.offsetX, bitmap.offsetY, bitmap.advance};
  int x = 0, y = 0;
  if (g.width > 0 && g.height > 0) {
    if (!Place(g.width, g.height, x, y)) {
      Clear();
      if (!Place(g.width, g.height, x, y)) g.width = g.height = 0;  // larger than the atlas: not drawn
    }
    Bitmap& pixels = texture_->EditImage();
    for (int row = 0; row < g.height; ++row)
      for (int col = 0; col < g.width; ++col)
        pixels.Set(x + col, y + row, {255, 255, 255, bitmap.coverage[size_t(row) * bitmap.width + col]});
    g.uv = {float(x) / kSize, float(y) / kSize, float(x + g.width) / kSize, float(y + g.height) / kSize};
  }
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
