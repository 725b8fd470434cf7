#pragma once
// Tweens of UI rectangles the level flow and the map use: the anchored
// position (offers flying in, the tutorial hand, the map's marker).
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {
class RectTransform;
}

namespace hexpop {

engine::Tween DoAnchorPos(engine::RectTransform* rect, engine::Vec2 to, float duration);

}  // namespace hexpop
