#pragma once
// The ball of a booster: one template per booster id, "Prefabs/ball_" + id,
// shown on the launcher ball that carries the booster and, small, in the
// booster's button.
#include <memory>
#include <string>

namespace engine {
class Template;
}

namespace hexpop {

std::string BoosterBallPath(const std::string& boosterId);
// The template (cached while anyone holds it); null when there is none.
std::shared_ptr<engine::Template> LoadBoosterBall(const std::string& boosterId);

}  // namespace hexpop
