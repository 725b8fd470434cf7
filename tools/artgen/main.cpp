// Draws the placeholder art of the demo scene and the shared UI pieces:
//   artgen OUTPUT_DIR   (the generated Sprites folder)
// Flat colours with antialiased edges, so tests can check known pixels.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/image_file.h"
#include "engine/render/bitmap.h"

namespace {

using engine::Bitmap;
using engine::Rgba8;

// Coverage of a pixel by a shape given as a signed distance (negative inside).
uint8_t Coverage(float distance) {
  float c = 0.5f - distance;
  return uint8_t(std::lround(255 * (c < 0 ? 0 : c > 1 ? 1 : c)));
}

Bitmap Shape(int w, int h, Rgba8 fill, const std::function<float(float, float)>& distance) {
  Bitmap img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t a = Coverage(distance(x + 0.5f, y + 0.5f));
      img.Set(x, y, {fill.r, fill.g, fill.b, uint8_t(a * fill.a / 255)});
    }
  return img;
}

Bitmap Disc(int size, Rgba8 fill) {
  float r = size / 2.f;
  return Shape(size, size, fill, [r](float x, float y) { return std::hypot(x - r, y - r) - (r - 1); });
}

Bitmap RoundedBox(int w, int h, float radius, Rgba8 fill) {
  return Shape(w, h, fill, [=](float x, float y) {
    float dx = std::max(std::abs(x - w / 2.f) - (w / 2.f - radius), 0.f);
    float dy = std::max(std::abs(y - h / 2.f) - (h / 2.f - radius), 0.f);
    return std::hypot(dx, dy) - radius + 1;
  });
}

Bitmap Diamond(int size, Rgba8 fill) {
  float r = size / 2.f;
  return Shape(size, size, fill, [r](float x, float y) { return (std::abs(x - r) + std::abs(y - r) - (r - 1)) * 0.7071f; });
}

bool Write(const std::filesystem::path& dir, const std::string& name, const Bitmap& img) {
  std::filesystem::path file = dir / (name + ".png");
  std::filesystem::create_directories(file.parent_path());
  if (engine::SavePng(img, file.string())) return true;
  std::fprintf(stderr, "artgen: %s could not be written\n", file.string().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: artgen OUTPUT_DIR\n");
    return 2;
  }
  std::filesystem::path out = argv[1];
  bool ok = true;
  // Demo scene: three world shapes, a panel, a button, a bar and its fill.
  ok &= Write(out, "Demo/red_disc", Disc(86, {230, 60, 60, 255}));
  ok &= Write(out, "Demo/green_disc", Disc(86, {60, 200, 90, 255}));
  ok &= Write(out, "Demo/blue_diamond", Diamond(86, {60, 110, 230, 255}));
  // Shared UI pieces (white, tinted by the image colour).
  ok &= Write(out, "UI/panel", RoundedBox(256, 256, 32, {255, 255, 255, 255}));
  ok &= Write(out, "UI/button", RoundedBox(320, 120, 40, {255, 255, 255, 255}));
  ok &= Write(out, "UI/bar", RoundedBox(512, 48, 20, {255, 255, 255, 255}));
  ok &= Write(out, "UI/dot", Disc(32, {255, 255, 255, 255}));
  return ok ? 0 : 1;
}
