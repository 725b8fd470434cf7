#pragma once
// Charging a booster from the board: a few effects fly from the balls that
// earned it to the booster's button, and the charge is added when they arrive.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "state/booster_table.h"

namespace engine {
class Template;
}

namespace hexpop {

class Ball;
class UIGame;

// Up to four of the balls, in random order, start a fly-in of `effect` from
// near their world positions; `amount` is added to the fill of the booster's
// item when the fly-in ends.
void ChargeBooster(UIGame& game, BoosterId booster, std::vector<Ball*> from,
                   const std::shared_ptr<engine::Template>& effect, float amount);

}  // namespace hexpop
