#include "engine/ui/image.h"

#include "engine/render/draw_batch.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  rt->SetSizeWithCurrentAnchors(0, sprite->rect().width);
  rt->SetSizeWithCurrentAnchors(1, sprite->rect().height);
}

void Image::Render(UiDrawContext& context) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  UvRect uv = sprite ? sprite->uv() : UvRect{};
  if (type == ImageType::Filled) {
    if (fillAmount_ <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
      float w = r.width * fillAmount_, du = (uv.u1 - uv.u0) * fillAmount_;
      if (fillOrigin == 0) {
        r.width = w;
        uv.u1 = uv.u0 + du;
      } else {
        r.x = r.xMax() - w;
        r.width = w;
        uv.u0 = uv.u1 - du;
      }
    } else {
      // Texture v runs top to bottom, local y bottom to top.
      float h = r.height * fillAmount_, dv = (uv.v1 - uv.v0) * fillAmount_;
      if (fillOrigin == 0) {
        r.height = h;
        uv.v0 = uv.v1 - dv;
      } else {
        r.y = r.yMax() - h;
        r.height = h;
        uv.v1 = uv.v0 + dv;
      }
    }
  }
  Vec2 corners[4] = {ToOutput(context, {r.x, r.yMax()}), ToOutput(context, {r.xMax(), r.yMax()}),
                     ToOutput(context, {r.xMax(), r.y}), ToOutput(context, {r.x, r.y})};
  Texture* texture = sprite ? sprite->texture().get() : Texture::White().get();
  if (context.grey) texture = texture->Greyscale().get();
  context.batch.Quad(*texture, corners, uv, VertexColor(context));
}

void ReflectImage(Registry& r) {
  r.Enum<ImageType>("ImageType", Assembly::Engine, {{"Simple", 0}, {"Filled", 1}});
  r.Enum<FillMethod>("FillMethod", Assembly::Engine, {{"Horizontal", 0}, {"Vertical", 1}});
  r.Class<Image>("Image", Assembly::Engine)
      .Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
      .Method("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace engine
