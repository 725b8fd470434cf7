#pragma once
// A UI picture: a sprite stretched over the rectangle (plain colour without
// one). A Filled image shows only `fillAmount` of itself, cut horizontally
// from `fillOrigin` (0 left, 1 right) or vertically (0 bottom, 1 top). A
// Sliced image keeps its sprite's corners, `border` sprite pixels wide, at
// one canvas unit a pixel and stretches only the edges and the middle (a
// rectangle smaller than two borders shrinks the corners to fit). A Simple
// image with `envelope` keeps its sprite's shape and covers the rectangle,
// cropped evenly on the two sides that overflow (a backdrop on any screen).
#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
 public:
  ENGINE_REFLECTED(Image)

  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float border = 0;  // Sliced: corner size in sprite pixels
  bool envelope = false;  // Simple: cover the rectangle, keeping the aspect
  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; not a number counts as 0.
  void SetFillAmount(float amount) { fillAmount_ = amount == amount ? Clamp01(amount) : 0; }

  // Sizes the rectangle to the sprite's pixel size (one canvas unit a pixel).
  void SetNativeSize();
  void Render(UiDrawContext& context) override;

 private:
  void RenderSliced(UiDrawContext& context, Texture& texture, Rect r, UvRect uv);
  UvRect EnvelopeUv(Rect r, UvRect uv) const;

  float fillAmount_ = 1;
};

void ReflectImage(Registry& r);

}  // namespace engine
