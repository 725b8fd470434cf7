#pragma once
// Random choices of the rules, all from the game's shared generator so a
// seeded game repeats.
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/time/random.h"

namespace hexpop {

template <class T>
void Shuffle(std::vector<T>& items) {
  engine::Random& random = engine::Random::Shared();
  for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) std::swap(items[i], items[random.Range(0, i + 1)]);
}

// A uniformly random point of the unit disc.
engine::Vec2 RandomInsideUnitCircle();

}  // namespace hexpop
