#pragma once
// Turns a level plan into a level: the outline cut to what hangs from the
// top, a colour pattern from the level's pool, the plan's mechanics placed
// on some of the balls, and moves and star thresholds estimated from what is
// on the board. The estimates are meant to be reachable, not balanced: a
// simulator tunes them later.
#include "engine/time/random.h"
#include "level_plan.h"
#include "levelformat/level_data.h"

namespace levelgen {

hexpop::LevelData MakeLevel(const LevelPlan& plan, engine::Random& rng);

}  // namespace levelgen
