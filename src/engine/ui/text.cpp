#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_batch.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Text::Render(UiDrawContext& context) {
  RectTransform* rt = rectTransform();
  if (!rt || text.empty() || fontSize <= 0) return;
  Rect r = rt->rect();
  // Rasterise at the size the glyphs appear on screen; layout pixels map
  // back to local units by `unit`.
  float shown = float(fontSize) * context.canvas.scaleFactor() * std::abs(transform().lossyScale().y);
  int pixelSize = std::max(1, int(std::lround(shown)));
  float unit = float(fontSize) / float(pixelSize);
  Vec2 f = AnchorFractions(alignment);
  Vec2 anchor{r.x + r.width * f.x, r.yMax() - r.height * f.y};
  // Upright text is drawn a layout pixel to a screen pixel from a whole-pixel
  // origin: every glyph lands on whole pixels at its hinted spacing, where a
  // size a little off the rasterised one would round each glyph its own way.
  const Vec2 origin = ToOutput(context, anchor), right = ToOutput(context, {anchor.x + 1, anchor.y});
  const bool upright = origin.y == right.y && right.x > origin.x;
  if (upright) unit = 1 / (right.x - origin.x);
  const TextLayout& layout = layout_.Get(text, {pixelSize, alignment, wrap ? r.width / unit : 0, lineSpacing});
  Rgba8 c = VertexColor(context);
  Texture& atlas = GlyphAtlas::Get().texture();
  auto at = [&](float x, float y) { return ToOutput(context, {anchor.x + x * unit, anchor.y - y * unit}); };
  for (const PlacedGlyph& g : layout.glyphs) {
    const float w = float(g.glyph.width), h = float(g.glyph.height);
    Vec2 corners[4];
    if (upright) {
      const float x0 = std::round(origin.x + g.x), y0 = std::round(origin.y + g.y);
      corners[0] = {x0, y0}, corners[1] = {x0 + w, y0}, corners[2] = {x0 + w, y0 + h}, corners[3] = {x0, y0 + h};
    } else {
      corners[0] = at(g.x, g.y), corners[1] = at(g.x + w, g.y), corners[2] = at(g.x + w, g.y + h);
      corners[3] = at(g.x, g.y + h);
    }
    context.batch.Quad(atlas, corners, g.glyph.uv, c);
  }
}

void ReflectText(Registry& r) {
  r.Class<Text>("Text", Assembly::Engine)
      .Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("lineSpacing", &Text::lineSpacing)
      .Method("SetText", &Text::SetText, {"value"});
}

}  // namespace engine
