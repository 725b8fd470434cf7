/*
 * Builds the resource path of a booster's ball from its id and loads the template there through
 * ResourcesMgr.
 */
#include "rules/booster_looks.h"

#include "engine/scene/template.h"
#include "state/resources_mgr.h"

namespace hexpop {

std::string BoosterBallPath(const std::string& boosterId) { return "Prefabs/ball_" + boosterId; }

std::shared_ptr<engine::Template> LoadBoosterBall(const std::string& boosterId) {
  return ResourcesMgr::Load<engine::Template>(BoosterBallPath(boosterId));
}

}  // namespace hexpop
