/*
 * Hides an object by scale, then tweens it in.
 */
#include "board/pop_in.h"

#include "engine/scene/game_object.h"
#include "engine/tween/transform_tweens.h"

namespace hexpop {

void PopIn(engine::GameObject* object, float scale, float delay) {
  if (!object) return;
  // Set now, not when the tween starts, so the object stays unseen through the delay.
  object->transform().SetLocalScale({0, 0, 0});
  engine::DoScale(object, scale, kPopInSeconds).SetEase(engine::Ease::OutBack).SetDelay(delay);
}

}  // namespace hexpop
