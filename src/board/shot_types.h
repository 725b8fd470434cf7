#pragma once
// The reflection tables of aiming, the shot, the queue, the score and the
// sound player, for scene data and scripts.
#include "engine/core/reflection.h"

namespace hexpop {

void RegisterShotTypes(engine::Registry& r);

}  // namespace hexpop
