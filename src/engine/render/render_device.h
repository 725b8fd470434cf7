#pragma once
// What the renderer draws through: textured triangles in output pixels
// (origin top-left, y down), a clip rectangle, and a read-back of the frame.
// The SDL backend implements it on SDL's renderer, for a window and offscreen
// alike; render/ never sees SDL.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/render/bitmap.h"

namespace engine {

// Laid out like the SDL vertex so the backend hands batches over without copying.
struct Vertex {
  Vec2 position;  // output pixels
  Rgba8 color;    // multiplies the texture
  Vec2 uv;        // 0..1 across the texture
};

// A device texture; 0 draws untextured (plain colour).
using TextureHandle = uint32_t;

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

constexpr bool IsEmpty(const PixelRect& r) { return r.width <= 0 || r.height <= 0; }

// The rectangle both hold; empty (zero size) when they do not overlap.
constexpr PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  int x0 = a.x > b.x ? a.x : b.x, y0 = a.y > b.y ? a.y : b.y;
  int x1 = a.x + a.width < b.x + b.width ? a.x + a.width : b.x + b.width;
  int y1 = a.y + a.height < b.y + b.height ? a.y + a.height : b.y + b.height;
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// The smallest rectangle holding both; an empty one adds nothing.
constexpr PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  int x0 = a.x < b.x ? a.x : b.x, y0 = a.y < b.y ? a.y : b.y;
  int x1 = a.x + a.width > b.x + b.width ? a.x + a.width : b.x + b.width;
  int y1 = a.y + a.height > b.y + b.height ? a.y + a.height : b.y + b.height;
  return {x0, y0, x1 - x0, y1 - y0};
}

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  // Size of the output in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;

  // Textures are made from pictures; an update keeps the handle (the size
  // may change). A smooth texture is filtered when scaled (sprites) where
  // the device filters (a window), a sharp one takes the nearest pixel
  // (glyphs drawn at their own size).
  virtual TextureHandle CreateTexture(const Bitmap& image, bool smooth) = 0;
  virtual void UpdateTexture(TextureHandle texture, const Bitmap& image) = 0;
  virtual void DestroyTexture(TextureHandle texture) = 0;
  // Held weakly by textures: once the device is gone its handles are stale
  // and nothing is released into it.
  std::weak_ptr<const void> lifetime() const { return lifetime_; }

  // Fills the clip rectangle with the colour (not blended), or the whole
  // output when no clip is set.
  virtual void Clear(Color color) = 0;
  // Alpha-blended triangles; `indices` index `vertices` three at a time.
  virtual void DrawTriangles(TextureHandle texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) = 0;
  // Limits drawing to a rectangle of the output, or lifts the limit.
  virtual void SetClip(std::optional<PixelRect> clip) = 0;

  // The pixels drawn so far in this frame (or the last presented frame).
  virtual Bitmap ReadPixels() = 0;
  // One pixel: also waits until everything drawn so far is done.
  virtual Rgba8 ReadPixel(int x, int y) = 0;
  // Whether the output keeps its pixels from one presented frame to the
  // next, so that a frame may redraw only the area that changed (a software
  // renderer's surface); an accelerated window's back buffer does not.
  virtual bool keepsPixels() const { return false; }
  // Which renderer draws ("software", "opengl", ...), for logs and benchmarks.
  virtual std::string name() const = 0;

 private:
  std::shared_ptr<const void> lifetime_ = std::make_shared<int>(0);
};

}  // namespace engine
