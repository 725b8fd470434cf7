#pragma once
// Helpers of the launcher queue shared by the queue and its per-ball steps.
#include <memory>

#include "levelformat/ball_color.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace hexpop {

// How long a queue ball takes to move to another holder.
constexpr float kQueueMoveSeconds = 0.2f;

// Re-parents the ball to the holder where it is, then moves and scales it
// into the holder over kQueueMoveSeconds (y eased in-back).
void MoveToHolder(engine::GameObject& ball, engine::GameObject& holder, float scale);

// The sprite the catalogue draws for a kind (its base template's sprite);
// null when the scene has no catalogue or the kind no sprite.
std::shared_ptr<engine::Sprite> KindSprite(BallColor kind);

}  // namespace hexpop
