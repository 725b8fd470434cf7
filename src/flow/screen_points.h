#pragma once
// Between the world the main camera sees and the canvas the UI is laid out
// on: the level flow moves UI objects to board points and aims from the
// tutorial hand. Each gives nullopt without a camera or a canvas.
#include <optional>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace hexpop {

// The world point under a UI object's pivot.
std::optional<engine::Vec2> WorldPointOfUI(const engine::GameObject& ui);
// The anchored position that puts the UI object's pivot over a world point.
std::optional<engine::Vec2> AnchoredAtWorldPoint(engine::GameObject& ui, engine::Vec2 world);

}  // namespace hexpop
