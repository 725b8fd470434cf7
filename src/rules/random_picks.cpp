/*
 * Draws a random point as an angle and a radius.
 */
#include "rules/random_picks.h"

#include <cmath>

namespace hexpop {

engine::Vec2 RandomInsideUnitCircle() {
  engine::Random& random = engine::Random::Shared();
  const float angle = random.value() * 2 * 3.14159265f;
  // The square root spreads points evenly by area; a plain random radius would crowd the centre.
  const float radius = std::sqrt(random.value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace hexpop
