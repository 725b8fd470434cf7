#pragma once
// The one booster table: per booster id what it does to the aim, the shot,
// the landing, which hit effect and tint its balls show, and how it gains
// charge. Every rule that asks "which booster?" reads its row here; a
// static_assert keeps the rows in step with BoosterId.
//
//   id         aim       shot         on landing          hit effect   charge
//   bomb       bounced   lands        radius-2 blast      bomb         a drop of 8+ balls
//   lightning  bounced   lands        the ball's row      plain        none (owned or bought)
//   rainbow    bounced   lands        the colour group    rainbow      none (owned or bought)
//   rocket     straight  flies through one ball per row   bomb         every burst; a miss short of full loses it
//   aim        long line (pre-level)  —                   —            none
//   switch     third launcher slot    —                   —            none
#include <array>
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace hexpop {

enum class BoosterId { Bomb, Lightning, Rainbow, Rocket, Aim, Switch };
inline constexpr int kBoosterCount = 6;

enum class BoosterAim { Bounced, Straight };
enum class BoosterShot { Lands, FliesThrough };
enum class BoosterLanding { None, Blast, Row, ColourGroup };
enum class BoosterEffect { Plain, Bomb, Rainbow };
enum class BoosterCharge { None, FromDrops, FromBursts };

struct BoosterRow {
  BoosterId id;
  std::string_view name;  // the item id in the items table
  bool inGame;            // selected during a level (the others are chosen before it)
  BoosterAim aim;
  BoosterShot shot;
  BoosterLanding landing;
  int blastRadius;        // Blast only
  BoosterEffect effect;   // the hit effect of the balls a booster shot destroys
  engine::Color tint;     // the colour of those effects and popups
  BoosterCharge charge;
};

inline constexpr std::array<BoosterRow, kBoosterCount> kBoosters = {{
    {BoosterId::Bomb, "bomb", true, BoosterAim::Bounced, BoosterShot::Lands, BoosterLanding::Blast, 2,
     BoosterEffect::Bomb, {1, 0.35f, 0.015f, 1}, BoosterCharge::FromDrops},
    {BoosterId::Lightning, "lightning", true, BoosterAim::Bounced, BoosterShot::Lands, BoosterLanding::Row, 0,
     BoosterEffect::Plain, {0.16f, 0.7f, 1, 1}, BoosterCharge::None},
    {BoosterId::Rainbow, "rainbow", true, BoosterAim::Bounced, BoosterShot::Lands, BoosterLanding::ColourGroup, 0,
     BoosterEffect::Rainbow, {0.99f, 0.8f, 0.14f, 1}, BoosterCharge::None},
    {BoosterId::Rocket, "rocket", true, BoosterAim::Straight, BoosterShot::FliesThrough, BoosterLanding::None, 0,
     BoosterEffect::Bomb, {0.1f, 0.78f, 0.1f, 1}, BoosterCharge::FromBursts},
    {BoosterId::Aim, "aim", false, BoosterAim::Bounced, BoosterShot::Lands, BoosterLanding::None, 0,
     BoosterEffect::Plain, {1, 1, 1, 1}, BoosterCharge::None},
    {BoosterId::Switch, "switch", false, BoosterAim::Bounced, BoosterShot::Lands, BoosterLanding::None, 0,
     BoosterEffect::Plain, {1, 1, 1, 1}, BoosterCharge::None},
}};

constexpr bool BoosterRowsInStepWithIds() {
  for (int i = 0; i < kBoosterCount; ++i)
    if (static_cast<int>(kBoosters[i].id) != i || kBoosters[i].name.empty()) return false;
  return static_cast<int>(BoosterId::Switch) == kBoosterCount - 1;
}
static_assert(BoosterRowsInStepWithIds(), "one row per BoosterId, in its order");

constexpr const BoosterRow& Booster(BoosterId id) { return kBoosters[static_cast<int>(id)]; }
constexpr std::string_view BoosterName(BoosterId id) { return Booster(id).name; }

// The row of an item id; none for an id that is no booster.
constexpr const BoosterRow* FindBooster(std::string_view name) {
  for (const BoosterRow& row : kBoosters)
    if (row.name == name) return &row;
  return nullptr;
}

// The row of the booster selected for the next shot (States::curBoost); none
// when nothing is selected or the selected item is no booster.
const BoosterRow* SelectedBooster();

}  // namespace hexpop
