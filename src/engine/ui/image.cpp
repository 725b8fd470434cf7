/*
 * Draws a sprite, or a plain white texture without one, as a single quad or as up to nine for a
 * sliced image. Render starts from the local rectangle and the sprite's UVs, trims both for a fill
 * or only the UVs for an envelope, then picks the texture. The corners go through ToOutput last,
 * so all cutting is done in unrotated local units.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/render/draw_batch.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Sizes through the current anchors, so stretched anchors also give the sprite's size, until the
// parent's size changes.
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
      // The rectangle and the UVs shrink by the same fraction, so the picture is cut and not
      // squeezed: 200 wide at 0.25 keeps 50 units and a quarter of the u span.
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
        // The bottom of the picture is at v1, so filling from the bottom moves v0: at 0.25, a v
        // range of 0 to 1 becomes 0.75 to 1.
        uv.v0 = uv.v1 - dv;
      } else {
        r.y = r.yMax() - h;
        r.height = h;
        uv.v1 = uv.v0 + dv;
      }
    }
  }
  if (type == ImageType::Simple && envelope && sprite) uv = EnvelopeUv(r, uv);
  Texture* texture = sprite ? sprite->texture().get() : Texture::White().get();
  if (context.grey) texture = texture->Greyscale().get();
  // A sliced image without a sprite or border falls through to the single stretched quad.
  if (type == ImageType::Sliced && sprite && border > 0) return RenderSliced(context, *texture, r, uv);
  Vec2 corners[4] = {ToOutput(context, {r.x, r.yMax()}), ToOutput(context, {r.xMax(), r.yMax()}),
                     ToOutput(context, {r.xMax(), r.y}), ToOutput(context, {r.x, r.y})};
  context.batch.Quad(*texture, corners, uv, VertexColor(context));
}

// The middle of the sprite that has the rectangle's shape.
UvRect Image::EnvelopeUv(Rect r, UvRect uv) const {
  const Rect px = sprite->rect();
  // An empty rectangle or sprite has no aspect to divide by, so the UVs stay as they are.
  if (r.width <= 0 || r.height <= 0 || px.width <= 0 || px.height <= 0) return uv;
  const float rectAspect = r.width / r.height, spriteAspect = px.width / px.height;
  if (rectAspect < spriteAspect) {
    // A 100 by 200 rectangle (aspect 0.5) with a square sprite keeps half the u span, cutting a
    // quarter from each side.
    const float keep = rectAspect / spriteAspect, cut = (uv.u1 - uv.u0) * (1 - keep) / 2;
    uv.u0 += cut;
    uv.u1 -= cut;
  } else {
    const float keep = spriteAspect / rectAspect, cut = (uv.v1 - uv.v0) * (1 - keep) / 2;
    uv.v0 += cut;
    uv.v1 -= cut;
  }
  return uv;
}

// Nine quads: three columns by three rows, cut at the border on each side.
void Image::RenderSliced(UiDrawContext& context, Texture& texture, Rect r, UvRect uv) {
  Rect px = sprite->rect();
  // Capping at half the rectangle lets opposite corners meet without overlapping: a border of 30
  // in a width of 40 becomes 20.
  float bx = std::min({border, r.width / 2, px.width / 2}), by = std::min({border, r.height / 2, px.height / 2});
  // Capped by the sprite but not by the rectangle, so a shrunken corner still shows its whole
  // piece of the picture. A border of 16 on a 64-pixel sprite takes a quarter of the u span.
  float du = (uv.u1 - uv.u0) * std::min(border, px.width / 2) / px.width;
  float dv = (uv.v1 - uv.v0) * std::min(border, px.height / 2) / px.height;
  const float xs[4] = {r.x, r.x + bx, r.xMax() - bx, r.xMax()};
  const float ys[4] = {r.yMax(), r.yMax() - by, r.y + by, r.y};  // top to bottom, as v runs
  const float us[4] = {uv.u0, uv.u0 + du, uv.u1 - du, uv.u1};
  const float vs[4] = {uv.v0, uv.v0 + dv, uv.v1 - dv, uv.v1};
  Rgba8 color = VertexColor(context);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // Skips empty strips, such as the middle column when the two borders fill the width. The row
      // test is reversed because ys descends.
      if (xs[col + 1] <= xs[col] || ys[row + 1] >= ys[row]) continue;
      Vec2 corners[4] = {ToOutput(context, {xs[col], ys[row]}), ToOutput(context, {xs[col + 1], ys[row]}),
                         ToOutput(context, {xs[col + 1], ys[row + 1]}), ToOutput(context, {xs[col], ys[row + 1]})};
      context.batch.Quad(texture, corners, UvRect{us[col], vs[row], us[col + 1], vs[row + 1]}, color);
    }
}

void ReflectImage(Registry& r) {
  // These numbers repeat the declared order of the enumerators, so the two must change together.
  r.Enum<ImageType>("ImageType", Assembly::Engine, {{"Simple", 0}, {"Filled", 1}, {"Sliced", 2}});
  r.Enum<FillMethod>("FillMethod", Assembly::Engine, {{"Horizontal", 0}, {"Vertical", 1}});
  r.Class<Image>("Image", Assembly::Engine)
      .Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("border", &Image::border)
      .Field("envelope", &Image::envelope)
      .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
      .Method("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace engine
