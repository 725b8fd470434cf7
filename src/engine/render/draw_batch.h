#pragma once
// Collects quads and hands them to the device in as few calls as possible:
// consecutive quads of the same texture and clip go out as one triangle
// list. Draw order is kept exactly; only runs of one texture are merged.
#include <optional>
#include <vector>

#include "engine/render/render_device.h"
#include "engine/render/sprite.h"

namespace engine {

class DrawBatch {
 public:
  explicit DrawBatch(RenderDevice& device) : device_(device) {}
  ~DrawBatch() { Flush(); }

  // Corners in output pixels: top-left, top-right, bottom-right, bottom-left.
  void Quad(Texture& texture, const Vec2 (&corners)[4], UvRect uv, Rgba8 color);
  void SetClip(std::optional<PixelRect> clip);
  void Flush();

  RenderDevice& device() { return device_; }
  int drawCalls() const { return drawCalls_; }

 private:
  RenderDevice& device_;
  TextureHandle texture_ = 0;
  bool hasTexture_ = false;
  std::optional<PixelRect> clip_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
};

}  // namespace engine
