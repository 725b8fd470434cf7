/*
 * Turns a sprite into one quad: local edges around the pivot, then the object's transform, then
 * the camera, then the batch.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/camera.h"
#include "engine/render/draw_batch.h"
#include "engine/scene/transform.h"

namespace engine {

void SpriteRenderer::Draw(DrawBatch& batch, const Camera& camera) {
  if (!sprite) return;
  Vec2 size = sprite->worldSize(), pivot = sprite->pivot();
  // The pivot lands on the local origin: 2 units wide with pivot.x 0.25 spans -0.5 to 1.5.
  float left = -pivot.x * size.x, right = left + size.x;
  float bottom = -pivot.y * size.y, top = bottom + size.y;
  // Swapping edges mirrors the picture within the same area; it does not turn it about the pivot.
  if (flipX) std::swap(left, right);
  if (flipY) std::swap(top, bottom);
  const Transform& t = transform();
  // Clockwise from the top left, with y up in local space.
  Vec2 corners[4] = {
      camera.WorldToOutput(t.TransformPoint({left, top, 0})),
      camera.WorldToOutput(t.TransformPoint({right, top, 0})),
      camera.WorldToOutput(t.TransformPoint({right, bottom, 0})),
      camera.WorldToOutput(t.TransformPoint({left, bottom, 0})),
  };
  batch.Quad(*sprite->texture(), corners, sprite->uv(), Rgba8::From(color));
}

void ReflectSpriteRenderer(Registry& r) {
  r.Class<SpriteRenderer>("SpriteRenderer", Assembly::Engine)
      .Base<WorldRenderer>()
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace engine
