#pragma once
// Turns a level plan into a level: the outline cut to what hangs from the
// top, a colour pattern from the level's pool, the plan's mechanics placed
// on some of the balls, and moves and star thresholds estimated from what is
// on the board, or measured ones from the balance table. The colour list is
// then cut to the colours the board really has (color_list.h).
#include "balance_table.h"
#include "engine/time/random.h"
#include "level_plan.h"
#include "levelformat/level_data.h"

namespace levelgen {

// `tuning`: the level's measured moves and thresholds, or null for the estimate.
hexpop::LevelData MakeLevel(const LevelPlan& plan, engine::Random& rng, const Tuning* tuning = nullptr);

}  // namespace levelgen
