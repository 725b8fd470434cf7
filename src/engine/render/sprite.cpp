/*
 * Ties a pixel rectangle to a texture that is never null, and converts that rectangle to texture
 * coordinates for drawing.
 */
#include "engine/render/sprite.h"

namespace engine {

// The name is read before the pointer is moved, and the rectangle measures the member, which holds
// the white texture when none was given.
Sprite::Sprite(std::shared_ptr<Texture> texture, float pixelsPerUnit)
    : name_(texture ? texture->name() : std::string()),
      texture_(texture ? std::move(texture) : Texture::White()),
      rect_{0, 0, float(texture_->width()), float(texture_->height())},
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100) {}

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit)
    : name_(std::move(name)),
      texture_(texture ? std::move(texture) : Texture::White()),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100) {}

UvRect Sprite::uv() const {
  float w = float(texture_->width()), h = float(texture_->height());
  if (w <= 0 || h <= 0) return {0, 0, 1, 1};
  // A rectangle at x 32, 32 wide, in a 128-pixel texture gives u from 0.25 to 0.5.
  return {rect_.x / w, rect_.y / h, rect_.xMax() / w, rect_.yMax() / h};
}

void ReflectSprite(Registry& r) {
  r.Class<Sprite>("Sprite", Assembly::Engine).Base<Resource>().Property("name", &Sprite::name);
}

}  // namespace engine
