#pragma once
// Between the world the main camera sees and the canvas the UI is laid out
// on: UI that follows a world object (a score popup over a burst, an offer
// flying from the launcher, a hand that aims). Each gives nullopt without a
// main camera or a canvas above the object.
#include <optional>

#include "engine/core/math.h"

namespace engine {

class GameObject;

// The world point under a UI object's pivot.
std::optional<Vec2> WorldPointOfUI(const GameObject& ui);
// The anchored position that puts the UI object's pivot over a world point.
std::optional<Vec2> AnchoredAtWorldPoint(GameObject& ui, Vec2 world);

}  // namespace engine
