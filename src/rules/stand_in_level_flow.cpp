#include "rules/stand_in_level_flow.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "binding/event_action.h"
#include "board/ball.h"
#include "board/level/level_number.h"
#include "board/ui_game.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/bind_to.h"
#include "engine/tasks/delay.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "rules/rule_sounds.h"
#include "session/game_session.h"
#include "shell/game_events.h"
#include "shell/utils.h"
#include "state/localization.h"
#include "state/states.h"

namespace hexpop {

namespace {

// How long the ready panel shows before play starts.
constexpr double kReadyPhaseSeconds = 1.7;
// The end message waits until the last drop, its praise, the flying star and
// the score's jump have been seen, but never longer than this.
constexpr double kLevelEndLeastWait = 1.2;
constexpr double kLevelEndMostWait = 3.5;
// A tap this soon after the message appears was meant for the board.
constexpr double kLevelEndDeafSeconds = 0.5;

engine::GameObject* CanvasChild(const char* path) {
  engine::GameObject* canvas = engine::GameObject::FindInScenes("Canvas");
  return canvas ? canvas->Find(path) : nullptr;
}

bool IsShowing(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

// Something of the last shot is still on the screen: the star on its way
// to the bar or a praise text.
bool LastShotStillShowing(const UIGame& game) {
  return game.isStarFlying || IsShowing(game.pop) || IsShowing(game.perfect) || IsShowing(game.amazing) ||
         IsShowing(game.combo);
}

engine::RectTransform* RectOf(engine::GameObject* object) {
  return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

void MoveMarkerX(engine::GameObject* marker, float x) {
  if (engine::RectTransform* rect = RectOf(marker)) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
}

// The swap button of the game screen ("Canvas/Swap") clicks like every
// button of the game: guarded, animated, with its pending click sound (the
// swap chooses the swish).
void WireSwapButton(UIGame& game) {
  engine::GameObject* swap = CanvasChild("Swap");
  if (!swap) return;
  engine::Ref<UIGame> target(&game);
  States::AddEventClick(swap, std::make_shared<Kestrav::EventAction>([target] {
                          if (UIGame* g = target.get()) g->OnBtnChangeBoost();
                        }));
}

void DropWholeBoard(UIGame& game) {
  std::vector<Ball*> board;
  for (const auto& [key, ball] : game.balls())
    if (ball) board.push_back(ball.get());
  for (Ball* ball : board) ball->StartFall();
}

engine::Task<void> ShowLevelEnd(UIGame& game, bool won) {
  co_await engine::BindTo(&game);
  co_await engine::Delay(kLevelEndLeastWait);
  for (double waited = kLevelEndLeastWait; LastShotStillShowing(game) && waited < kLevelEndMostWait; waited += 0.1)
    co_await engine::Delay(0.1);
  if (LevelEndStandIn* panel = LevelEndStandIn::Find())
    panel->Show(won);
  else
    engine::Log::Warning("UIGame: no \"Canvas/LevelEnd\" in the scene; the level has ended without a message");
}

}  // namespace

// The ready panel's stand-in is its title over the board ("Canvas/Ready"),
// so the wait before play is never silent.
engine::Task<void> StandInLevelFlow::ShowLetsGo(UIGame& game) {
  co_await engine::BindTo(&game);
  game.ShowText(CanvasChild("Ready"), 0.2f);
  co_await engine::Delay(kReadyPhaseSeconds);
  GameSession::Current().phase().Change(GameState::Playing, "the end of the ready phase");
}

// Markers 0 and 1 sit along the bar where stars 1 and 2 are earned (marker 0
// never past the bar's start); marker 2 stays at the end. A level without a
// three-star score leaves the markers where the scene put them.
void StandInLevelFlow::InitStarBar(UIGame& game) {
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

void StandInLevelFlow::InitNext(Ball& ball) { ball.InitNext(); }

void StandInLevelFlow::OnBoardReady(UIGame& game) {
  game.FillQueue();
  WireSwapButton(game);
  GameEvents::LevelStarted(States::openLevel);
}

void StandInLevelFlow::OnScoreChanged() {
  if (UIGame* game = UIGame::instance()) game->OnScoreChanged();
}

void StandInLevelFlow::ShowMoves10(UIGame&) {}

void StandInLevelFlow::ShowMoves3(UIGame&) {}

void StandInLevelFlow::OpenOutOfMovesPanel(UIGame& game) {
  engine::Log::Info("UIGame: out of moves; no extra moves are offered yet, the level fails");
  game.OnFailed();
}

void StandInLevelFlow::OnWin(UIGame& game) {
  if (GameSession::Current().phase().current() == GameState::Win) return;
  GameSession::Current().phase().Change(GameState::Win, "the win");
  PlayCue(&SoundBase::winSound);
  DropWholeBoard(game);
  GameEvents::LevelWon(States::openLevel, States::limitAmount, States::stars);
  // The map would move the highest opened level on; until it does, the win does.
  if (const int next = NextLevelNumber(States::openLevel); next > States::lastLevel) {
    States::lastLevel = next;
    GameEvents::LevelReached(next);
  }
  ShowLevelEnd(game, true);
}

void StandInLevelFlow::OnFailed(UIGame& game) {
  GameSession::Current().phase().Change(GameState::Failed, "the failure");
  PlayCue(&SoundBase::gameOver);
  GameEvents::LevelFailed(States::openLevel, int(game.board().Snapshot().size()), States::stars);
  DropWholeBoard(game);
  ShowLevelEnd(game, false);
}

LevelEndStandIn* LevelEndStandIn::Find() {
  engine::GameObject* panel = CanvasChild("LevelEnd");
  return panel ? panel->GetComponent<LevelEndStandIn>() : nullptr;
}

void LevelEndStandIn::Show(bool levelWon) {
  won = levelWon;
  shownAt = engine::CurrentTime().unscaledTime;
  if (title) title->SetText(Localization::Find(won ? "panel.win.title" : "panel.out.title"));
  if (hint) hint->SetText(Localization::Find(won ? "game.win.hint" : "game.failed.hint"));
  gameObject()->SetActive(true);
}

// After a win through the map, which goes straight on into the next level;
// after a failure the level starts again. Both behind the fade.
void LevelEndStandIn::OnBtnContinue() {
  if (Utils::isFading || engine::CurrentTime().unscaledTime - shownAt < kLevelEndDeafSeconds) return;
  if (won) {
    States::openLevel += 1;
    Utils::playNextLevel = true;
  }
  gameObject()->SetActive(false);
  // The placements of the win panel's next and the fail panel's replay.
  Utils::LoadSceneAndFadeOut(std::string(won ? Utils::kMapScene : Utils::kGameScene),
                             won ? "UIWin_Next" : "UIFailed_Replay");
}

void ReflectLevelFlowStandIns(engine::Registry& r) {
  r.Class<LevelEndStandIn>("LevelEndStandIn", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("title", &LevelEndStandIn::title)
      .Field("hint", &LevelEndStandIn::hint)
      .Field("won", &LevelEndStandIn::won)
      .Method("OnBtnContinue", &LevelEndStandIn::OnBtnContinue);
}

}  // namespace hexpop
