#pragma once
// A sprite: a rectangle of a texture with a pivot and a pixels-per-unit
// scale. World sprites are (rect size / pixelsPerUnit) units big; UI images
// use the rect size in canvas units as their native size.
#include <memory>
#include <string>

#include "engine/render/rect.h"
#include "engine/render/texture.h"
#include "engine/resources/resource.h"

namespace engine {

// Texture coordinates, 0..1: (u0, v0) top-left, (u1, v1) bottom-right.
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class Sprite : public Resource {
 public:
  ENGINE_REFLECTED(Sprite)
  // The whole texture, pivot at the centre.
  explicit Sprite(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);
  // `rect` in texture pixels (origin top-left); pivot 0..1 from the bottom-left.
  Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit);

  const std::string& name() const { return name_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in world units.
  Vec2 worldSize() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
  UvRect uv() const;

 private:
  std::string name_;
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vec2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100;
};

void ReflectSprite(Registry& r);

}  // namespace engine
