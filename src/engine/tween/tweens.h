#pragma once
// Making tweens of anything: a value reached through a getter and a setter,
// tied to a target object (it dies with the target, and "all tweens of a
// target" finds it). The getter and setter may capture the target by raw
// pointer: they are only called while it lives.
//
//   To<float>(image, [=] { return image->fillAmount; },
//             [=](float v) { image->fillAmount = v; }, 1.f, 0.3f);
//
// Value types: float (alpha, fill amount, any float parameter), Vec2
// (anchored positions), Vec3 (positions, scales, angles), Color.
// Scene-object shorthands (DoMove, DoScale, ...) are in transform_tweens.h.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/detail/path_tween_core.h"
#include "engine/tween/detail/value_tween_core.h"
#include "engine/tween/path.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace engine {

namespace detail {
// Common set-up of every new tween: target, duration, registration.
Tween StartTween(std::shared_ptr<TweenCore> core, const Object* target, float duration);
}  // namespace detail

template <class V>
Tween To(const Object* target, std::type_identity_t<std::function<V()>> get,
         std::type_identity_t<std::function<void(V)>> set, V end, float duration) {
  return detail::StartTween(std::make_shared<detail::ValueTweenCore<V>>(std::move(get), std::move(set), end),
                            target, duration);
}

// Moves a position from where it is when the tween starts through
// `waypoints`, at constant speed; Catmull-Rom paths are sampled
// `resolution` times between two waypoints.
Tween DoPath(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
             std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear, int resolution = 10);

}  // namespace engine
