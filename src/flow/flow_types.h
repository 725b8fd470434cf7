#pragma once
// Registration of the level flow's components and of the game screen's
// flow buttons on UIGame.
#include "engine/core/reflection.h"

namespace hexpop {

void RegisterFlowTypes(engine::Registry& r);

}  // namespace hexpop
