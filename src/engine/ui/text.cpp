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
  TextLayout layout = LayoutText(text, {pixelSize, alignment, wrap ? r.width / unit : 0, lineSpacing});
  Vec2 f = AnchorFractions(alignment);
  Vec2 anchor{r.x + r.width * f.x, r.yMax() - r.height * f.y};
  Rgba8 c = VertexColor(context);
  Texture& atlas = GlyphAtlas::Get().texture();
  auto at = [&](float x, float y) { return ToOutput(context, {anchor.x + x * unit, anchor.y - y * unit}); };
  for (const PlacedGlyph& g : layout.glyphs) {
    float x0 = g.x, y0 = g.y, x1 = g.x + float(g.glyph.width), y1 = g.y + float(g.glyph.height);
    Vec2 corners[4] = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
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
