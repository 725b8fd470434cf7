#pragma once
// Draws a sprite at its object's transform, tinted by `color` (alpha
// included). No sprite draws nothing.
#include <memory>

#include "engine/render/sprite.h"
#include "engine/render/world_renderer.h"

namespace engine {

class SpriteRenderer : public WorldRenderer {
 public:
  ENGINE_REFLECTED(SpriteRenderer)

  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  void Draw(DrawBatch& batch, const Camera& camera) override;
};

void ReflectSpriteRenderer(Registry& r);

}  // namespace engine
