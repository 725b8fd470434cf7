/*
 * Picks the starting points from the balls, hands them to UIGame::FillBoost and leaves the charge
 * to its completion callback. The positions are copied out at once, so the caller may destroy the
 * balls straight afterwards, as a burst does.
 */
#include "rules/booster_charge.h"

#include <algorithm>

#include "board/ball.h"
#include "board/ui_game.h"
#include "rules/random_picks.h"
#include "rules/ui_boost.h"
#include "state/states.h"

namespace hexpop {

namespace {

constexpr size_t kMaxFlyIns = 4;
constexpr float kStartScatter = 0.2f;

// Where the booster's button is; the middle of the world when it has none.
engine::Vec2 ButtonPosition(const UIGame& game, const std::string& id) {
  return BoosterButtonWorldPosition(game, id).value_or(engine::Vec2{});
}

}  // namespace

void ChargeBooster(UIGame& game, BoosterId booster, std::vector<Ball*> from,
                   const std::shared_ptr<engine::Template>& effect, float amount) {
  const std::string id(BoosterName(booster));
  Shuffle(from);
  from.resize(std::min(from.size(), kMaxFlyIns));
  std::vector<engine::Vec2> points;
  for (Ball* ball : from)
    points.push_back(ball->gameObject()->transform().position().xy() + RandomInsideUnitCircle() * kStartScatter);
  // The item is looked up by name on arrival, and nothing is added if it is missing then. The
  // amount counts once, not per effect.
  game.FillBoost(std::move(points), ButtonPosition(game, id), effect, [id, amount] {
    if (auto item = States::items.Find(id)) item->SetFill(item->fill() + amount);
  });
}

}  // namespace hexpop
