// UIGame: the launcher queue — making queue balls, their colours, advancing
// and swapping — and the per-shot steps of the mouth, number and next-colour
// balls.
//
// Slots: launcher ballCatapult in boxFirst (scale 1); next ballSecond in
// boxSecond and, with the switch booster, after-next ballSecond2 in
// boxSecond2 (both at secondBallScale). Without the switch booster both
// holders are one object, and after SwitchBalls ballSecond still names the
// launcher ball until the shot makes the next one.
#include <algorithm>
#include <string>

#include "board/ball.h"
#include "board/pop_in.h"
#include "levelformat/opening_color.h"
#include "board/ui_game.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "rules/queue.h"
#include "shell/sound_base.h"
#include "state/states.h"

namespace hexpop {

namespace {

bool Holds(const std::vector<BallColor>& colors, BallColor color) {
  return std::find(colors.begin(), colors.end(), color) != colors.end();
}

BallColor RandomOf(const std::vector<BallColor>& colors) {
  return colors[engine::Random::Shared().Range(0, static_cast<int>(colors.size()))];
}

void ScaleToWaiting(Ball* ball) {
  if (ball) ball->gameObject()->transform().SetLocalScale({UIGame::secondBallScale, UIGame::secondBallScale, UIGame::secondBallScale});
}

}  // namespace

Ball* UIGame::createFirstBall(engine::GameObject* box, BallColor color) {
  if (!ball_hd || !box) {
    engine::Log::Error("UIGame.createFirstBall: no ball template (ball_hd) or holder; the queue slot stays empty");
    return nullptr;
  }
  engine::GameObject* object = engine::Instantiate(ball_hd, box);
  object->SetName(object->name() + std::to_string(++createBallCount));
  Ball* ball = object->GetComponent<Ball>();
  if (!ball) {
    engine::Log::Error("UIGame.createFirstBall: the ball template has no Ball; the queue slot stays empty");
    engine::World::Destroy(object);
    return nullptr;
  }
  ball->SetGame(this);
  if (color == BallColor::RANDOM)
    color = colorsDict.empty() ? static_cast<BallColor>(levelData_.GetRandomColor()) : RandomOf(colorsDict);
  ball->SetBaseColor(color);
  return ball;
}

// Until the first drop step colorsDict is empty, so these colours come from
// the level's pool. The teaching levels open with a fixed colour.
// The first balls pop into their holders, the launcher's first.
void UIGame::FillQueue() {
  ballCatapult = createFirstBall(boxFirst(), OpeningColor(States::openLevel));
  if (ballCatapult) PopIn(ballCatapult->gameObject(), 1);
  OnUpdateByeBalls();
  ballSecond = createFirstBall(boxSecond.get(), BallColor::RANDOM);
  if (ballSecond) PopIn(ballSecond->gameObject(), secondBallScale, 0.12f);
  if (States::boostSwitch) {
    ballSecond2 = createFirstBall(boxSecond2.get(), BallColor::RANDOM);
    if (ballSecond2) PopIn(ballSecond2->gameObject(), secondBallScale, 0.2f);
  }
  isLinesDirty = true;
}

void UIGame::MakeWaitingBall() {
  engine::Ref<Ball>& slot = States::boostSwitch ? ballSecond2 : ballSecond;
  slot = createFirstBall((States::boostSwitch ? boxSecond2 : boxSecond).get(), BallColor::RANDOM);
  ScaleToWaiting(slot.get());
}

void UIGame::GetColorsInGame() {
  colorsDict.clear();
  for (const auto& [key, ball] : balls())
    if (ball && IsOrdinaryColor(ball->baseColor()) && !Holds(colorsDict, ball->baseColor()))
      colorsDict.push_back(ball->baseColor());
}

void UIGame::SetColorsForNewBall() {
  GetColorsInGame();
  if (colorsDict.empty()) return;
  if (Ball* launcher = ballCatapult.get(); launcher && !Holds(colorsDict, launcher->baseColor())) {
    launcher->SetBaseColor(RandomOf(colorsDict));
    OnUpdateByeBalls();
    isLinesDirty = true;
  }
  for (engine::Ref<Ball>* slot : {&ballSecond, &ballSecond2})
    if (Ball* waiting = slot->get(); waiting && !Holds(colorsDict, waiting->baseColor()))
      waiting->SetBaseColor(RandomOf(colorsDict));
}

void UIGame::SwitchBalls() {
  ballCatapult = ballSecond.get();
  isLinesDirty = true;
  if (Ball* launcher = ballCatapult.get(); launcher && boxFirst()) MoveToHolder(*launcher->gameObject(), *boxFirst(), 1);
  OnUpdateByeBalls();
  if (!States::boostSwitch) return;
  ballSecond = ballSecond2.get();
  if (Ball* next = ballSecond.get(); next && boxSecond) MoveToHolder(*next->gameObject(), *boxSecond, secondBallScale);
}

// The launcher ball goes to the back of the queue: a swap of the two balls,
// or with the switch booster a turn of all three.
void UIGame::OnBtnChangeBoost() {
  Ball* former = ballCatapult.get();
  if (!former || !ballSecond || ballSecond.get() == former || !boxSecond2) return;
  if (SoundBase* sound = SoundBase::Instance(); sound && !sound->swish.empty()) States::SetClickSound(sound->swish[0]);
  MoveToHolder(*former->gameObject(), *boxSecond2, secondBallScale);
  SwitchBalls();
  (States::boostSwitch ? ballSecond2 : ballSecond) = former;
}

// A dye ball shows the colour it takes when the launcher ball lands beside it.
void UIGame::OnUpdateByeBalls() {
  Ball* launcher = ballCatapult.get();
  if (!launcher) return;
  const int i = static_cast<int>(launcher->baseColor()) - 1;
  if (i < 0 || i >= static_cast<int>(dyeSprites.size()) || !dyeSprites[i]) return;
  for (const auto& [key, ball] : balls()) {
    if (!ball || ball->baseColor() != BallColor::DYE_BALL || !ball->baseLayer()) continue;
    for (auto* renderer : ball->baseLayer()->GetComponentsInChildren<engine::SpriteRenderer>(true))
      renderer->sprite = dyeSprites[i];
  }
}

void UIGame::OnUpdateMouthBalls() {
  constexpr BallStateMask mouths = BallStateMask::MOUTH_OPEN | BallStateMask::MOUTH_CLOSED;
  for (const auto& [key, ball] : balls()) {
    if (!ball) continue;
    const BallStateMask mask = ball->stateMask();
    BallStateMask turned = mask & ~mouths;
    if (ball->HasState(BallState::MOUTH_OPEN)) turned = turned | BallStateMask::MOUTH_CLOSED;
    if (ball->HasState(BallState::MOUTH_CLOSED)) turned = turned | BallStateMask::MOUTH_OPEN;
    ball->SetStateMask(turned);
  }
}

// Only balls inside the visible part of the board count shots.
std::vector<Ball*> UIGame::VisibleBallsWith(BallState state) const {
  std::vector<Ball*> found;
  for (const auto& [key, ball] : balls())
    if (ball && ball->HasState(state) && ball->gameObject()->transform().position().y < bubblesViewTop_)
      found.push_back(ball.get());
  return found;
}

void UIGame::OnUpdateNumBalls() {
  for (Ball* ball : VisibleBallsWith(BallState::NUM)) ball->UpdateNum();
}

void UIGame::OnUpdateNextBalls() {
  for (Ball* ball : VisibleBallsWith(BallState::NEXT)) ball->UpdateNext();
}

}  // namespace hexpop
