#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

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
  if (cover && type == ImageType::Simple) uv = CoverUv(r, uv);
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
  Texture* texture = sprite ? sprite->texture().get() : Texture::White().get();
  if (context.grey) texture = texture->Greyscale().get();
  if (type == ImageType::Sliced && sprite && border > 0) return RenderSliced(context, *texture, r, uv);
  Vec2 corners[4] = {ToOutput(context, {r.x, r.yMax()}), ToOutput(context, {r.xMax(), r.yMax()}),
                     ToOutput(context, {r.xMax(), r.y}), ToOutput(context, {r.x, r.y})};
  context.batch.Quad(*texture, corners, uv, VertexColor(context));
}

UvRect Image::CoverUv(Rect r, UvRect uv) const {
  if (!sprite || !sprite->texture() || r.width <= 0 || r.height <= 0) return uv;
  const Rect px = sprite->rect();
  if (px.width <= 0 || px.height <= 0) return uv;
  const float spriteAspect = px.width / px.height, rectAspect = r.width / r.height;
  // Whole texels off each side, so the picture stays on texel edges.
  if (rectAspect > spriteAspect) {
    float cut = std::floor(px.height * (1 - spriteAspect / rectAspect) / 2);
    float dv = cut / float(sprite->texture()->height());
    uv.v0 += dv;
    uv.v1 -= dv;
  } else {
    float cut = std::floor(px.width * (1 - rectAspect / spriteAspect) / 2);
    float du = cut / float(sprite->texture()->width());
    uv.u0 += du;
    uv.u1 -= du;
  }
  return uv;
}

// Nine quads: three columns by three rows, cut at the border on each side.
void Image::RenderSliced(UiDrawContext& context, Texture& texture, Rect r, UvRect uv) {
  Rect px = sprite->rect();
  float bx = std::min({border, r.width / 2, px.width / 2}), by = std::min({border, r.height / 2, px.height / 2});
  float du = (uv.u1 - uv.u0) * std::min(border, px.width / 2) / px.width;
  float dv = (uv.v1 - uv.v0) * std::min(border, px.height / 2) / px.height;
  const float xs[4] = {r.x, r.x + bx, r.xMax() - bx, r.xMax()};
  const float ys[4] = {r.yMax(), r.yMax() - by, r.y + by, r.y};  // top to bottom, as v runs
  const float us[4] = {uv.u0, uv.u0 + du, uv.u1 - du, uv.u1};
  const float vs[4] = {uv.v0, uv.v0 + dv, uv.v1 - dv, uv.v1};
  Rgba8 color = VertexColor(context);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (xs[col + 1] <= xs[col] || ys[row + 1] >= ys[row]) continue;
      Vec2 corners[4] = {ToOutput(context, {xs[col], ys[row]}), ToOutput(context, {xs[col + 1], ys[row]}),
                         ToOutput(context, {xs[col + 1], ys[row + 1]}), ToOutput(context, {xs[col], ys[row + 1]})};
      context.batch.Quad(texture, corners, UvRect{us[col], vs[row], us[col + 1], vs[row + 1]}, color);
    }
}

void ReflectImage(Registry& r) {
  r.Enum<ImageType>("ImageType", Assembly::Engine, {{"Simple", 0}, {"Filled", 1}, {"Sliced", 2}});
  r.Enum<FillMethod>("FillMethod", Assembly::Engine, {{"Horizontal", 0}, {"Vertical", 1}});
  r.Class<Image>("Image", Assembly::Engine)
      .Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("border", &Image::border)
      .Field("cover", &Image::cover)
      .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
      .Method("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace engine
