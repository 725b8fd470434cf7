/*
 * Lays out a canvas, then walks its objects and lets each enabled Graphic add itself to the batch
 * with the alpha, grey and clip the walk has gathered for it.
 */
#include "engine/ui/ui_painter.h"

#include <cmath>

#include "engine/render/draw_batch.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/ui_walk.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

// The top edge (yMax) gives the output's smaller y. Rounding outwards keeps partly covered pixels:
// x from 10.3 to 20.2 becomes 10 with width 11.
std::optional<PixelRect> ToOutputClip(const Canvas& canvas, const std::optional<Rect>& clip) {
  if (!clip) return std::nullopt;
  Vec2 a = canvas.CanvasToOutput({clip->x, clip->yMax(), 0});
  Vec2 b = canvas.CanvasToOutput({clip->xMax(), clip->y, 0});
  int x0 = int(std::floor(a.x)), y0 = int(std::floor(a.y));
  return PixelRect{x0, y0, int(std::ceil(b.x)) - x0, int(std::ceil(b.y)) - y0};
}

}  // namespace

void PaintCanvas(Canvas& canvas, DrawBatch& batch) {
  canvas.Layout();
  auto visit = [&](GameObject& o, const ui_detail::UiWalkState& s) {
    if (s.alpha <= 0) return;
    for (const auto& c : o.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->enabled()) continue;
      batch.SetClip(ToOutputClip(canvas, s.clip));
      UiDrawContext context{batch, canvas, s.alpha, s.grey};
      g->Render(context);
    }
  };
  ui_detail::WalkUi(*canvas.gameObject(), {}, visit);
  // The batch outlives this canvas, so the last clip must not carry over to later draws.
  batch.SetClip(std::nullopt);
}

}  // namespace engine
