#include "engine/render/glyph_atlas.h"

#include <algorithm>

#include "engine/platform/fonts.h"
#include "engine/time/time.h"

namespace engine {

GlyphAtlas& GlyphAtlas::Get() {
  static GlyphAtlas atlas;
  return atlas;
}

GlyphAtlas::GlyphAtlas()
    : coverage_(size_t(kFirstSize) * kFirstSize),
      texture_(std::make_shared<Texture>("glyphs", kFirstSize, kFirstSize, [this] { return Picture(); }, false)) {}

Bitmap GlyphAtlas::Picture() const {
  Bitmap picture(size_, size_);
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x) picture.Set(x, y, {255, 255, 255, coverage_[size_t(y) * size_ + x]});
  return picture;
}

void GlyphAtlas::Clear() {
  ++generation_;
  glyphs_.clear();
  size_ = kFirstSize;
  coverage_.assign(size_t(size_) * size_, 0);
  coverage_.shrink_to_fit();
  texture_->Reread(size_, size_);
  shelfX_ = shelfY_ = shelfHeight_ = 0;
}

// The old pixels stay where they were, in the top-left quarter; the shelves
// go on below them at the new width.
bool GlyphAtlas::Grow() {
  if (size_ >= kLargestSize) return false;
  const int old = size_;
  size_ *= 2;
  ++generation_;
  std::vector<uint8_t> bigger(size_t(size_) * size_);
  for (int y = 0; y < old; ++y)
    std::copy_n(coverage_.begin() + ptrdiff_t(y) * old, old, bigger.begin() + ptrdiff_t(y) * size_);
  coverage_ = std::move(bigger);
  texture_->Reread(size_, size_);
  for (auto& [key, cached] : glyphs_) {
    UvRect& uv = cached.glyph.uv;
    uv = {uv.u0 / 2, uv.v0 / 2, uv.u1 / 2, uv.v1 / 2};
  }
  return true;
}

// A text scaled by an animation is rasterised at every size it passes
// through; those glyphs are not drawn again. When they fill most of the
// atlas, it starts again small instead of growing (the frame is drawn again
// with the glyphs it needs, FrameRecorder).
bool GlyphAtlas::MakeRoom() {
  // What the last two frames asked for: the glyphs of texts laid out anew.
  // A still text keeps its layout and asks for nothing, so its glyphs count
  // as old here; when the atlas starts again it lays out afresh (generation).
  constexpr int kRecentFrames = 1;
  if (size_ >= kEvictFromSize) {
    const int64_t now = CurrentTime().frameCount;
    int64_t recent = 0;
    for (const auto& [key, cached] : glyphs_)
      if (cached.lastFrame + kRecentFrames >= now) recent += int64_t(cached.glyph.width + 1) * (cached.glyph.height + 1);
    if (recent * 4 < int64_t(size_) * size_) {
      Clear();
      return true;
    }
  }
  return Grow();
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  while (w > size_ || h > size_)
    if (!Grow()) return false;
  if (shelfX_ + w > size_) {
    shelfY_ += shelfHeight_ + 1;
    shelfX_ = shelfHeight_ = 0;
  }
  if (shelfY_ + h > size_) return MakeRoom() && Place(w, h, x, y);
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

void GlyphAtlas::CopyIn(const GlyphBitmap& glyph, int x, int y) {
  for (int row = 0; row < glyph.height; ++row)
    std::copy_n(glyph.coverage.begin() + ptrdiff_t(row) * glyph.width, glyph.width,
                coverage_.begin() + ptrdiff_t(y + row) * size_ + x);
  texture_->Reread(size_, size_);
}

// Another language may draw the same character from another face.
void GlyphAtlas::FollowFonts() {
  if (const uint64_t fonts = Fonts::generation(); fonts != fontGeneration_) {
    fontGeneration_ = fonts;
    ++generation_;
    if (!glyphs_.empty()) Clear();
  }
}

uint64_t GlyphAtlas::generation() {
  FollowFonts();
  return generation_;
}

AtlasGlyph GlyphAtlas::Glyph(char32_t cp, int pixelSize) {
  FollowFonts();
  uint64_t key = (uint64_t(pixelSize) << 32) | cp;
  const int64_t frame = CurrentTime().frameCount;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) {
    it->second.lastFrame = frame;
    return it->second.glyph;
  }
  GlyphBitmap bitmap = Fonts::RenderGlyph(cp, pixelSize);
  AtlasGlyph g{{}, bitmap.width, bitmap.height, bitmap.offsetX, bitmap.offsetY, bitmap.advance};
  int x = 0, y = 0;
  if (g.width > 0 && g.height > 0) {
    if (!Place(g.width, g.height, x, y)) {
      Clear();
      if (!Place(g.width, g.height, x, y)) g.width = g.height = 0;  // larger than the atlas: not drawn
    }
    if (g.width > 0) CopyIn(bitmap, x, y);
    const float size = float(size_);
    g.uv = {float(x) / size, float(y) / size, float(x + g.width) / size, float(y + g.height) / size};
  }
  return glyphs_.emplace(key, Cached{g, frame}).first->second.glyph;
}

}  // namespace engine
