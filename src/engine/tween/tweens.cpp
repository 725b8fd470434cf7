/*
 * Completes the set-up shared by new tweens and registers them with the manager.
 */
#include "engine/tween/tweens.h"

namespace engine {

Tween detail::StartTween(std::shared_ptr<TweenCore> core, const Object* target, float duration) {
  // A zero length is valid: Goto then shows the end state as soon as the delay has passed.
  core->duration = duration > 0 ? duration : 0;
  if (target) core->target = target->life();
  // Passes a copy, since the handle below still needs the core.
  TweenManager::Get().Add(core);
  return Tween(std::move(core));
}

Tween DoPath(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
             std::vector<Vec3> waypoints, float duration, PathType type, int resolution) {
  return detail::StartTween(
      std::make_shared<detail::PathTweenCore>(std::move(get), std::move(set), std::move(waypoints), type, resolution),
      target, duration);
}

}  // namespace engine
