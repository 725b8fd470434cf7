/*
 * Expresses the screen's safe area as anchor fractions, so pixel sizes need no conversion to
 * canvas units.
 */
#include "engine/ui/safe_area.h"

#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void SafeArea::Apply() {
  if (!enabled()) return;
  auto* rt = gameObject()->GetComponent<RectTransform>();
  float w = float(Screen::width()), h = float(Screen::height());
  if (!rt || w <= 0 || h <= 0) return;
  Rect area = Screen::safeArea();
  // On a screen 1000 pixels high, an area from 50 to 950 gives anchors 0.05 and 0.95.
  rt->anchorMin = {area.x / w, area.y / h};
  rt->anchorMax = {area.xMax() / w, area.yMax() / h};
  // With no extra size or offset, the anchors alone define the rectangle.
  rt->sizeDelta = {};
  rt->SetAnchoredPosition({});
}

void ReflectSafeArea(Registry& r) {
  r.Class<SafeArea>("SafeArea", Assembly::Engine).Base<Component>().Property("enabled", &Component::enabled, &Component::SetEnabled);
}

}  // namespace engine
