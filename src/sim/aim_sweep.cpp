/*
 * Turns the launcher's range into a list of distinct shots. SweepAims steps round from near the +x
 * axis, casts each direction through the game and merges neighbours with equal cell and bounce
 * count; directions that land nowhere yield no option.
 */
#include "sim/aim_sweep.h"

#include <cmath>
#include <numbers>

#include "board/aim.h"
#include "engine/scene/game_object.h"

namespace hexpop::sim {

namespace {

struct Cast {
  bool lands = false;
  Coord cell;
  int bounces = 0;
};

Cast CastAt(const UIGame& game, engine::Vec2 dir) {
  const std::vector<engine::RaycastHit2D> hits = game.Raycast(dir);
  if (hits.empty()) return {};
  const std::optional<Coord> cell = game.LandingCell(hits.back().point);
  if (!cell) return {};
  return {true, *cell, static_cast<int>(hits.size()) - 1};
}

}  // namespace

engine::Vec2 DirectionAt(float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  return {std::cos(radians), std::sin(radians)};
}

std::vector<AimOption> SweepAims(const UIGame& game, float stepDegrees) {
  // Just inside the aim limit on both sides.
  const float flattest = std::asin(kMinAimUp) * 180 / std::numbers::pi_v<float> + 0.01f;
  std::vector<AimOption> options;
  float runStart = 0;
  Cast run;
  auto close = [&](float runEnd) {
    if (!run.lands) return;
    const float middle = (runStart + runEnd) / 2;
    options.push_back({DirectionAt(middle), run.cell, run.bounces, runEnd - runStart});
  };
  for (float degrees = flattest; degrees <= 180 - flattest; degrees += stepDegrees) {
    const Cast cast = CastAt(game, DirectionAt(degrees));
    const bool same = cast.lands == run.lands && (!cast.lands || (cast.cell == run.cell && cast.bounces == run.bounces));
    // The first direction must open a run even when it lands nowhere and so matches the empty
    // starting run.
    if (same && degrees != flattest) continue;
    // The run ended one step back: hits at 30, 30.75 and 31.5 degrees give middle 30.75, width
    // 1.5.
    close(degrees - stepDegrees);
    run = cast;
    runStart = degrees;
  }
  close(180 - flattest);
  return options;
}

}  // namespace hexpop::sim
