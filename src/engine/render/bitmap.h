#pragma once
// A picture in memory: width × height pixels, 8-bit R, G, B, A in that byte
// order, rows top to bottom. Textures, screenshots, the art generator and the
// PNG reader and writer all pass pictures in this form.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
  static Rgba8 From(Color c);
  Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Rgba8 fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }

  // Out-of-range reads give a transparent pixel; out-of-range writes are ignored.
  Rgba8 At(int x, int y) const;
  void Set(int x, int y, Rgba8 c);

  uint8_t* data() { return reinterpret_cast<uint8_t*>(pixels_.data()); }
  const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }
  int pitch() const { return width_ * 4; }

  // Copies `source` with its top-left corner at (x, y), clipped to this image.
  void Blit(const Bitmap& source, int x, int y);
  // The same picture with every pixel's colour replaced by its luminance.
  Bitmap Greyscale() const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<Rgba8> pixels_;
};

}  // namespace engine
