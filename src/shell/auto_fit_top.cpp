/*
 * Makes a one-time height correction from the screen's safe area when the component starts; it is
 * not repeated if the safe area changes later.
 */
#include "shell/auto_fit_top.h"

#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace hexpop {

void AutoFitTop::Start() {
  float gap = Gap(engine::Screen::height(), engine::Screen::safeArea().yMax());
  auto* rt = GetComponent<engine::RectTransform>();
  // Height 2400 with a safe top of 2300 gives 2400 - 2330 = 70; a safe top of 2370 or more changes
  // nothing.
  if (gap <= 0 || !rt) return;
  engine::Vec2 size = rt->sizeDelta;
  rt->sizeDelta = {size.x, size.y + gap};
}

void ReflectAutoFitTop(engine::Registry& r) {
  r.Class<AutoFitTop>("AutoFitTop", engine::Assembly::Game).Base<engine::Component>();
}

}  // namespace hexpop
