/*
 * Supplies the drawing helpers that Image and Text share, turning local points into output pixels
 * and colours into vertex colours. Both read the draw context, so group alpha, grey-out and canvas
 * mapping are applied in one place.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

Rgba8 Graphic::VertexColor(const UiDrawContext& context) const {
  Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * context.alpha};
  if (context.grey) {
    // Greyed: the colour's luminance (the texture is greyed separately).
    float l = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
    // Pure red becomes 0.299 in all three channels; alpha is kept, so fades still work under grey.
    c = {l, l, l, c.a};
  }
  return Rgba8::From(c);
}

Vec2 Graphic::ToOutput(const UiDrawContext& context, Vec2 local) const {
  return context.canvas.CanvasToOutput(transform().TransformPoint(Vec3(local)));
}

void ReflectGraphic(Registry& r) {
  r.Class<Graphic>("Graphic", Assembly::Engine).Base<Component>()
      .Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
