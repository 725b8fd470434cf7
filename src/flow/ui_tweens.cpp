/*
 * Builds a tween that reads a rectangle's anchored position through one lambda and writes each new
 * value back through another.
 */
#include "flow/ui_tweens.h"

#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace hexpop {

engine::Tween DoAnchorPos(engine::RectTransform* rect, engine::Vec2 to, float duration) {
  return engine::To<engine::Vec2>(
      rect, [rect] { return rect->anchoredPosition(); }, [rect](engine::Vec2 p) { rect->SetAnchoredPosition(p); }, to,
      duration);
}

}  // namespace hexpop
