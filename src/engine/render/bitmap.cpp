/*
 * Keeps all pixels in one vector, row after row, so (x, y) lies at y * width + x.
 */
#include "engine/render/bitmap.h"

#include <algorithm>

namespace engine {

Rgba8 Rgba8::From(Color c) {
  // The added half rounds to the nearest step where the cast alone would cut down: 0.5 gives 127.5
  // + 0.5 = 128.
  auto channel = [](float v) { return uint8_t(Clamp01(v) * 255.f + 0.5f); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// pixels_ is sized from the clamped width_ and height_, which are declared, and so set, before it.
Bitmap::Bitmap(int width, int height, Rgba8 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(size_t(width_) * height_, fill) {}

Rgba8 Bitmap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[size_t(y) * width_ + x];
}

void Bitmap::Set(int x, int y, Rgba8 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[size_t(y) * width_ + x] = c;
}

void Bitmap::Blit(const Bitmap& source, int x, int y) {
  int x0 = std::max(0, -x), y0 = std::max(0, -y);
  int x1 = std::min(source.width_, width_ - x), y1 = std::min(source.height_, height_ - y);
  for (int sy = y0; sy < y1; ++sy)
    std::copy(source.pixels_.begin() + size_t(sy) * source.width_ + x0,
              source.pixels_.begin() + size_t(sy) * source.width_ + x1,
              pixels_.begin() + size_t(sy + y) * width_ + x + x0);
}

Bitmap Bitmap::Greyscale() const {
  Bitmap out = *this;
  for (Rgba8& p : out.pixels_) {
    // Rec. 601 luma weights: the grey that reads as equally bright.
    auto l = uint8_t((p.r * 299 + p.g * 587 + p.b * 114) / 1000);
    // The weights add up to 1000, so white stays 255; pure red gives 76.
    p = {l, l, l, p.a};
  }
  return out;
}

}  // namespace engine
