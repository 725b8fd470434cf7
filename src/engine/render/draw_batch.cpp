/*
 * Gathers quads as indexed triangles until the texture or clip changes, then sends them in one
 * draw call.
 */
#include "engine/render/draw_batch.h"

namespace engine {

void DrawBatch::Quad(Texture& texture, const Vec2 (&c)[4], UvRect uv, Rgba8 color) {
  if (color.a == 0) return;
  TextureHandle handle = texture.Upload(device_);
  if (!handle) return;
  if (hasTexture_ && handle != texture_) Flush();
  texture_ = handle;
  hasTexture_ = true;
  // Indices count from the quad's own first corner: the second quad in a batch adds 4, 5, 6, 4, 6,
  // 7.
  int base = int(vertices_.size());
  vertices_.push_back({c[0], color, {uv.u0, uv.v0}});
  vertices_.push_back({c[1], color, {uv.u1, uv.v0}});
  vertices_.push_back({c[2], color, {uv.u1, uv.v1}});
  vertices_.push_back({c[3], color, {uv.u0, uv.v1}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void DrawBatch::SetClip(std::optional<PixelRect> clip) {
  if (clip == clip_) return;
  // Waiting quads belong to the old clip, so they go out before the device switches.
  Flush();
  clip_ = clip;
  device_.SetClip(clip_);
}

void DrawBatch::Flush() {
  if (vertices_.empty()) return;
  device_.DrawTriangles(texture_, vertices_, indices_);
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
