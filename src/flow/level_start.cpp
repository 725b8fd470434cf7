// The level start: the ready banner beside the board's arrival, then the
// queue, the tutorial hand on level 1 and the start events; the star bar.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "binding/event_action.h"
#include "board/ball.h"
#include "board/ui_game.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/bind_to.h"
#include "engine/tasks/delay.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "flow/game_level_flow.h"
#include "flow/screen_points.h"
#include "flow/ui_tweens.h"
#include "rules/rule_sounds.h"
#include "session/game_session.h"
#include "shell/game_events.h"
#include "state/states.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

namespace {

constexpr std::string_view kPanels = UIManager::kPanels;

engine::RectTransform* RectOf(engine::GameObject* object) {
  return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

void MoveMarkerX(engine::GameObject* marker, float x) {
  if (engine::RectTransform* rect = RectOf(marker)) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
}

// The swap button of the game screen ("Canvas/Swap") clicks like every
// button of the game: guarded, animated, with its pending click sound.
void WireSwapButton(UIGame& game) {
  engine::GameObject* canvas = engine::GameObject::FindInScenes("Canvas");
  engine::GameObject* swap = canvas ? canvas->Find("Swap") : nullptr;
  if (!swap) return;
  engine::Ref<UIGame> target(&game);
  States::AddEventClick(swap, std::make_shared<Kestrav::EventAction>([target] {
                          if (UIGame* g = target.get()) g->OnBtnChangeBoost();
                        }));
}

// The aim the hand shows: from the launcher towards the hand, with the
// arrow turned to it (0 to 180 degrees from the x axis).
void AimAtHand(UIGame& game, const engine::GameObject& hand) {
  engine::GameObject* launcher = game.boxFirst();
  const std::optional<engine::Vec2> handWorld = WorldPointOfUI(hand);
  if (!launcher || !handWorld) return;
  const engine::Vec2 dir = (*handWorld - launcher->transform().position().xy()).Normalized();
  game.Draw(dir);
  if (game.dirArrow) {
    const float degrees =
        std::acos(std::clamp(engine::Vec2::Dot(dir, {1, 0}), -1.f, 1.f)) * 180.f / std::numbers::pi_v<float>;
    game.dirArrow->transform().SetLocalEulerAngles({0, 0, degrees});
  }
}

// The hand swings over the board and aims with it until the first touch.
engine::Task<> TutorialLevel1(UIGame& game) {
  engine::Ref<UIGame> self(&game);
  co_await engine::BindTo(&game);
  co_await engine::Delay(0.3);
  engine::GameObject* hand = game.hand.get();
  engine::RectTransform* rect = RectOf(hand);
  if (!rect) co_return;
  engine::Ref<engine::GameObject> handRef(hand);
  hand->SetActive(true);
  engine::Sequence intro = engine::Sequence::Create();
  intro.Append(engine::DoScale(hand, 1.f, 0.3f).From(0.f).SetEase(engine::Ease::OutBack))
      .Append(DoAnchorPos(rect, {-300, 860}, 1).SetEase(engine::Ease::InOutQuart))
      .AppendCallback([rect] {
        DoAnchorPos(rect, {300, 860}, 2).SetEase(engine::Ease::InOutQuart).SetLoops(-1, engine::LoopType::Yoyo);
      });
  intro.SetTarget(hand);
  while (self && handRef && !self->isTouching) {
    AimAtHand(*self, *handRef);
    co_await engine::NextFrame();
  }
  intro.Kill();
  if (handRef) {
    engine::KillTweens(rect);
    engine::KillTweens(handRef.get());
    handRef->SetActive(false);
  }
}

}  // namespace

engine::Task<void> GameLevelFlow::ShowLetsGo(UIGame& game) {
  co_await engine::BindTo(&game);
  co_await engine::Delay(0.5);
  PlayCue(&SoundBase::popupStart);
  co_await UIManager::OpenUI("PanelReady", std::string(kPanels));
  co_await engine::Delay(1.2);
  UIManager::CloseUI("PanelReady", kPanels);
  GameSession::Current().phase().Change(GameState::Playing, "the end of the ready banner");
}

void GameLevelFlow::OnBoardReady(UIGame& game) {
  game.FillQueue();
  WireSwapButton(game);
  if (States::openLevel == 1) TutorialLevel1(game);
  GameEvents::LevelStarted(States::openLevel);
}

// Markers 0 and 1 sit along the bar where stars 1 and 2 are earned (marker 0
// never past the bar's start); marker 2 stays at the end. A level without a
// three-star score leaves the markers where the scene put them.
void GameLevelFlow::InitStarBar(UIGame& game) {
  if (game.flyStar) game.flyStar->SetActive(false);
  engine::Image* bar = game.starFill();
  if (!bar) return;
  bar->SetFillAmount(0);
  engine::GameObject* barObject = bar->gameObject();
  for (size_t i = 0; i < std::min<size_t>(barObject->childCount(), 3); ++i) {
    engine::GameObject* marker = barObject->child(i);
    if (marker->childCount() > 0) marker->child(0)->SetActive(false);
  }
  const LevelData& level = game.levelData();
  engine::RectTransform* barRect = RectOf(barObject);
  if (!barRect || barObject->childCount() < 2 || level.star3 <= 0) return;
  engine::RectTransform* first = RectOf(barObject->child(0));
  const float W = barRect->size().x;
  const float w = first ? first->size().x : 0.f;
  const float star3 = static_cast<float>(level.star3);
  MoveMarkerX(barObject->child(0), std::max(W * (level.star1 / star3 - 0.5f) - w / 2, w / 2 - W / 2));
  MoveMarkerX(barObject->child(1), W * (level.star2 / star3 - 0.5f) - w / 2);
}

void GameLevelFlow::InitNext(Ball& ball) { ball.InitNext(); }

void GameLevelFlow::OnScoreChanged() {
  if (UIGame* game = UIGame::instance()) game->OnScoreChanged();
}

}  // namespace hexpop
