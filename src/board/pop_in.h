#pragma once
// Arrivals: a ball (or any object) grows from nothing to its scale with a
// little overshoot, after `delay` seconds, so the board and the launcher
// balls arrive instead of appearing.
namespace engine {
class GameObject;
}

namespace hexpop {

inline constexpr float kPopInSeconds = 0.28f;

void PopIn(engine::GameObject* object, float scale, float delay = 0);

}  // namespace hexpop
