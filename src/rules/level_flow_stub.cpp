/*
 * Ends a level, won or lost, and supplies the hooks that run at its start. Both endings set the
 * shared phase, drop the board and show the end message, whose button leads to the map scene. The
 * outcome travels in static state: States holds the level numbers, Utils the phase and the flag
 * that sends the map onward. The hooks must be installed before a board becomes ready, or its
 * queue is not filled from here.
 */
#include "rules/level_flow_stub.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "binding/event_action.h"
#include "board/ball.h"
#include "board/level/level_number.h"
#include "board/level_flow_hooks.h"
#include "board/ui_game.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "rules/rule_sounds.h"
#include "shell/utils.h"
#include "state/states.h"

namespace hexpop {

namespace {

// The swap button of the game screen ("Canvas/Swap") clicks like every
// button of the game: guarded, animated, with its pending click sound (the
// swap chooses the swish).
void WireSwapButton(UIGame& game) {
  engine::GameObject* canvas = engine::GameObject::FindInScenes("Canvas");
  engine::GameObject* swap = canvas ? canvas->Find("Swap") : nullptr;
  if (!swap) return;
  // The click action may outlive the game, so it holds a Ref and asks for the game at each click.
  engine::Ref<UIGame> target(&game);
  States::AddEventClick(swap, std::make_shared<Kestrav::EventAction>([target] {
                          if (UIGame* g = target.get()) g->OnBtnChangeBoost();
                        }));
}

class LevelFlowStandIns : public LevelFlowHooks {
 public:
  void InitNext(Ball& ball) override { ball.InitNext(); }
  void OnBoardReady(UIGame& game) override {
    game.FillQueue();
    WireSwapButton(game);
  }
};

void DropWholeBoard(UIGame& game) {
  // The balls are gathered first, so the walk over balls() has ended before any StartFall runs and
  // a change to the map cannot upset it.
  std::vector<Ball*> board;
  for (const auto& [key, ball] : game.balls())
    if (ball) board.push_back(ball.get());
  for (Ball* ball : board) ball->StartFall();
}

void ShowLevelEnd(bool won) {
  if (LevelEndStandIn* panel = LevelEndStandIn::Find())
    panel->Show(won);
  else
    engine::Log::Warning("UIGame: no \"Canvas/LevelEnd\" in the scene; the level has ended without a message");
}

}  // namespace

void UIGame::OnWin() {
  // A repeated win is ignored; otherwise the sound, the fall and the message would start again.
  if (Utils::gameStatus == GameState::Win) return;
  Utils::gameStatus = GameState::Win;
  PlayCue(&SoundBase::winSound);
  DropWholeBoard(*this);
  // The maximum keeps progress when an old level is replayed: with lastLevel at 12, a win that
  // leads to level 6 leaves it at 12.
  States::lastLevel = std::max(States::lastLevel, NextLevelNumber(States::openLevel));
  ShowLevelEnd(true);
}

void UIGame::OnFailed() {
  Utils::gameStatus = GameState::Failed;
  PlayCue(&SoundBase::gameOver);
  DropWholeBoard(*this);
  ShowLevelEnd(false);
}

void UIGame::ShowMoves10() {}

void UIGame::ShowMoves3() {}

engine::Task<void> UIGame::FillBoost(std::vector<engine::Vec2>, engine::Vec2, std::shared_ptr<engine::Template>,
                                     std::function<void()> onComplete) {
  // Calling an empty std::function throws, hence the test. The points, target and effect are
  // unused.
  if (onComplete) onComplete();
  co_return;
}

// The selection lives in States, not in the ball, so this clears it for the whole game; pointer
// and name are cleared together.
void Ball::UseBoost() {
  States::curBoost = nullptr;
  States::curBoostName = "";
}

void OpenOutOfMovesPanel(UIGame& game) {
  engine::Log::Info("UIGame: out of moves; no extra moves are offered yet, the level fails");
  game.OnFailed();
}

LevelEndStandIn* LevelEndStandIn::Find() {
  engine::GameObject* canvas = engine::GameObject::FindInScenes("Canvas");
  engine::GameObject* panel = canvas ? canvas->Find("LevelEnd") : nullptr;
  return panel ? panel->GetComponent<LevelEndStandIn>() : nullptr;
}

void LevelEndStandIn::Show(bool levelWon) {
  // Kept for OnBtnContinue, which decides by it where the tap leads. The object is activated last,
  // with its texts already set.
  won = levelWon;
  if (title) title->SetText(won ? "Level complete!" : "Out of moves");
  if (hint) hint->SetText(won ? "Tap for the next level" : "Tap to play again");
  gameObject()->SetActive(true);
}

// Back to the map; after a win the map goes on into the next level.
void LevelEndStandIn::OnBtnContinue() {
  // A tap during a fade is dropped, as it could raise openLevel a second time.
  if (Utils::isFading) return;
  if (won) {
    States::openLevel += 1;
    Utils::playNextLevel = true;
  }
  gameObject()->SetActive(false);
  Utils::LoadSceneAndFadeOut(std::string(Utils::kMapScene));
}

void InstallLevelFlowStandIns() {
  LevelFlowHooks::Install(std::make_unique<LevelFlowStandIns>());
  // The game is looked up at each score change, so the callback can stay installed while no game
  // exists.
  States::scoreChanged = [] {
    if (UIGame* game = UIGame::instance()) game->OnScoreChanged();
  };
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
