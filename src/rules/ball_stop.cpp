// Ball::StopBall: what a ball that has just come to rest in its cell does.
//
// The steps run in this order; the first three may end the resolution:
//   A  a booster shot blasts (bomb, lightning, rainbow) and costs no move
//   B  a radar of the ball's colour in reach swallows it
//   C  a black hole next to it swallows it
//   D  slime bombs next to it spread cobwebs; nothing bursts
//   E  dandelions next to it are hit
//   F  the colour group is found (before G and H change colours and states)
//   G  dye balls next to it colour their surroundings with the ball's colour
//   H  shields next to it lose a level
//   I  a group of 3 or more bursts, or J the miss rules apply
#include <algorithm>

#include "board/ball.h"
#include "board/ui_game.h"
#include "rules/booster_charge.h"
#include "rules/closed_mouth.h"
#include "rules/group_selectors.h"
#include "rules/radar_ball.h"
#include "rules/rule_sounds.h"
#include "state/booster_table.h"
#include "state/states.h"

namespace hexpop {

namespace {

constexpr float kRocketChargePerBurst = 0.15f;
constexpr float kRocketChargePerRocketBall = 0.15f;

bool IsOpenKind(const Ball& ball, BallColor kind) { return ball.baseColor() == kind && IsOpen(ball); }

std::vector<Ball*> OpenOfKind(const std::vector<Ball*>& balls, BallColor kind) {
  std::vector<Ball*> found;
  for (Ball* ball : balls)
    if (IsOpenKind(*ball, kind)) found.push_back(ball);
  return found;
}

// What the selected booster does where its ball lands (its row of the booster
// table; an item that is no booster does nothing but the shot's end).
engine::Task<void> FireBooster(UIGame& game, Ball& landed, const BoosterRow* booster) {
  switch (booster ? booster->landing : BoosterLanding::None) {
    case BoosterLanding::Blast:
      co_await game.DestroyAround(&landed, booster->blastRadius);
      break;
    case BoosterLanding::Row: {
      Ball* onLine = game.ballOnLine();
      co_await game.DestroyLightning(onLine ? onLine : &landed);
      break;
    }
    case BoosterLanding::ColourGroup:
      game.HitBalls(landed.BFS(RainbowSelector()));
      break;
    case BoosterLanding::None:
      break;
  }
  landed.destroy();
  landed.UseBoost();
  // The shot takes one move after the resolution; this gives it back.
  States::limitAmount += 1;
}

// D: cobwebs over the ordinary balls around each slime bomb (within the
// landed ball's radius), then the bomb is hit. True when there was one.
bool SpreadSlime(const Ball& landed, const std::vector<Ball*>& around) {
  const std::vector<Ball*> bombs = OpenOfKind(around, BallColor::SLIME_BOMB);
  for (Ball* bomb : bombs) {
    for (Ball* ball : bomb->GetNearest(landed.effectiveRadius))
      if (IsOrdinaryColor(ball->baseColor()) && !ball->HasState(BallState::COBWEB) && IsOpen(*ball))
        ball->SetStateMask(ball->stateMask() | BallStateMask::COBWEB);
    bomb->Hit();
  }
  return !bombs.empty();
}

// E: true when a dandelion was hit, which spares the shot the miss rules.
bool HitDandelions(const std::vector<Ball*>& around) {
  const std::vector<Ball*> dandelions = OpenOfKind(around, BallColor::DANDELION);
  for (Ball* dandelion : dandelions) dandelion->Hit();
  return !dandelions.empty();
}

// G: the dye balls and the ordinary balls within two cells of them (radars
// excepted) take the landed ball's colour.
void Dye(const Ball& landed, const std::vector<Ball*>& around) {
  const std::vector<Ball*> dyes = OpenOfKind(around, BallColor::DYE_BALL);
  if (dyes.empty()) return;
  for (Ball* ball : UIGame::GetAllNearest(dyes, 2))
    if (IsOrdinaryColor(ball->baseColor()) && !ball->HasState(BallState::RADAR) && IsOpen(*ball))
      ball->SetBaseColor(landed.baseColor());
  for (Ball* dye : dyes) dye->SetBaseColor(landed.baseColor());
}

// H: whatever its colour, a landing strips one shield level from its neighbours.
void LowerShields(const std::vector<Ball*>& around) {
  auto shielded = [&](BallState shield) {
    std::vector<Ball*> found;
    for (Ball* ball : around)
      if (ball->HasState(shield) && IsOpen(*ball)) found.push_back(ball);
    return found;
  };
  const std::vector<Ball*> single = shielded(BallState::SHIELD1);
  const std::vector<Ball*> twice = shielded(BallState::SHIELD2);
  for (Ball* ball : single) ball->SetStateMask(ball->stateMask() & ~BallStateMask::SHIELD1);
  for (Ball* ball : twice) ball->SetStateMask((ball->stateMask() & ~BallStateMask::SHIELD2) | BallStateMask::SHIELD1);
}

// I: the group bursts, raising the combo and charging the rocket; ice in the
// group freezes the plain balls around it.
void Burst(UIGame& game, const std::vector<Ball*>& group) {
  game.SetComboCount(game.ComboCount() + 1);
  const auto rockets = std::count_if(group.begin(), group.end(), [](const Ball* ball) {
    return ball->HasState(BallState::ROCKET) && IsOpen(*ball);
  });
  const float charge = kRocketChargePerBurst + kRocketChargePerRocketBall * static_cast<float>(rockets);
  ChargeBooster(game, BoosterId::Rocket, group, game.effectRocketFill, charge);
  std::vector<Ball*> frozen;
  for (Ball* ball : group)
    if (ball->HasState(BallState::FROZEN) && IsOpen(*ball)) frozen.push_back(ball);
  game.HitBalls(group);
  for (Ball* ice : frozen)
    for (Ball* ball : ice->GetNearest(1))
      if (std::find(frozen.begin(), frozen.end(), ball) == frozen.end() && ball->stateMask() == BallStateMask::None)
        ball->SetStateMask(BallStateMask::FROZEN);
}

// J: the combo ends, a charge that bursts build (the rocket's) is lost when
// short of full, water spreads.
void Miss(UIGame& game, Ball& landed) {
  game.SetComboCount(0);
  for (const BoosterRow& booster : kBoosters)
    if (booster.charge == BoosterCharge::FromBursts)
      if (auto item = States::items.Find(booster.name); item && item->fill() < 1) item->SetFill(0);
  PlayCue(&SoundBase::hitEmpty);
  landed.CheckWaterShell();
}

}  // namespace

engine::Task<void> Ball::StopBall() {
  UIGame* game = this->game();
  if (!game) co_return;
  if (States::curBoost) {
    co_await FireBooster(*game, *this, SelectedBooster());
    co_return;
  }
  if (RadarBall::StopBall(*this)) co_return;
  const std::vector<Ball*> around = GetNearest(1);
  for (Ball* ball : around)
    if (IsOpenKind(*ball, BallColor::BLACK_HOLE)) {
      FallInBlackHole(ball->gameObject()->transform().position());
      co_return;
    }
  if (SpreadSlime(*this, around)) co_return;
  const bool hitDandelion = HitDandelions(around);
  const std::vector<Ball*> group = BFS(MatchSelector(*this));
  Dye(*this, around);
  LowerShields(around);
  if (group.size() >= 3)
    Burst(*game, group);
  else if (!hitDandelion)
    Miss(*game, *this);
}

}  // namespace hexpop
