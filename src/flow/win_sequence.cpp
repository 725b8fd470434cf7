// The win: the victory banner, the board falls, the moves left fly off as
// bonus balls, the best result is kept and the win panel opens.
#include <array>

#include "board/ball.h"
#include "board/ui_game.h"
#include "engine/scene/game_object.h"
#include "engine/store/key_value_store.h"
#include "engine/tasks/bind_to.h"
#include "engine/tasks/delay.h"
#include "engine/time/random.h"
#include "engine/tween/transform_tweens.h"
#include "flow/game_level_flow.h"
#include "flow/level_record.h"
#include "rules/rule_sounds.h"
#include "services/services.h"
#include "shell/game_events.h"
#include "session/game_session.h"
#include "shell/utils.h"
#include "state/states.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

namespace {

constexpr int kBonusBallScore = 300;
constexpr double kBonusBallInterval = 0.05;

void DropWholeBoard(const UIGame& game) {
  for (Ball* ball : BallsOnBoard(game)) ball->StartFall();
}

// Runs as a coroutine that OnWin starts without awaiting. The bonus balls come before the result
// is kept, because each of them still raises the score.
engine::Task<> WinSequence(UIGame& game) {
  engine::Ref<UIGame> self(&game);
  co_await engine::BindTo(&game);
  if (engine::GameObject* music = engine::GameObject::FindInScenes("Music")) music->SetActive(false);
  PlayCue(&SoundBase::winSound);
  if (Utils::vibrate) services::Services::haptics().Play(services::HapticPattern::Success);
  co_await UIManager::OpenUI("PanelVictory", std::string(UIManager::kPanels));
  co_await engine::Delay(1.5);
  UIManager::CloseUI("PanelVictory", UIManager::kPanels);
  DropWholeBoard(game);

  // The waiting balls go first, launcher to last slot; then new ones.
  int leftshoot = States::limitAmount;
  // Empty slots are passed over and cost no move. With five moves left and three filled slots, the
  // loop below launches the other two.
  for (engine::Ref<Ball>* slot : std::array{&game.ballCatapult, &game.ballSecond, &game.ballSecond2}) {
    if (leftshoot <= 0 || !*slot) continue;
    engine::Ref<Ball> ball = *slot;
    engine::DoScale(ball->gameObject(), 1.f, 0.2f);
    co_await engine::Delay(kBonusBallInterval);
    --leftshoot;
    // Tested again because the ball may have been destroyed during the wait above.
    if (ball) ball->PushBallAfterWin();
    *slot = nullptr;
  }
  while (leftshoot > 0) {
    co_await engine::Delay(kBonusBallInterval);
    // Counted down even when no ball can be created, so the loop ends in any case.
    --leftshoot;
    if (Ball* ball = self->createFirstBall(self->boxSecond.get(), BallColor::RANDOM)) ball->PushBallAfterWin();
  }
  // Longer than the 0.6-second flight of the last ball, so its score pops up before the applause.
  co_await engine::Delay(1);
  PlayCue(&SoundBase::aplauds);

  // The score already holds every bonus, since PushBallAfterWin adds it at launch and not on
  // landing.
  LevelRecord::KeepBest(States::openLevel, States::stars, States::Score());
  Utils::SetWonLevel(States::openLevel);
  engine::Store().Save();
  UIManager::OpenUI("PanelWin", std::string(UIManager::kPanels));
  GameEvents::LevelWon(States::openLevel, States::limitAmount, States::stars);
}

}  // namespace

void GameLevelFlow::OnWin(UIGame& game) {
  GamePhase& phase = GameSession::Current().phase();
  // A repeated call during the win, or a refused phase change, stops here; a second sequence would
  // pay the bonus twice.
  if (phase.current() == GameState::Win || !phase.Change(GameState::Win, "the win")) return;
  WinSequence(game);
}

void Ball::PushBallAfterWin() {
  States::SetScore(States::Score() + kBonusBallScore);
  PlayCue(&SoundBase::bubble_cannon);
  engine::Random& random = engine::Random::Shared();
  const engine::Vec3 from = gameObject()->transform().position();
  // The target is at most 2 to either side of the start, at a height between 1 and 3 whatever
  // height the ball starts from.
  const engine::Vec3 to{from.x + random.Range(-2.f, 2.f), 2 + random.Range(-1.f, 1.f), 0};
  // The callback holds a Ref and not the bare pointer, because the ball may be gone before the
  // move completes.
  engine::Ref<Ball> self(this);
  engine::DoMove(gameObject(), to, 0.6f).OnComplete([self, to] {
    if (Ball* ball = self.get()) {
      ball->PopupScore(kBonusBallScore, to);
      ball->destroy();
    }
  });
}

}  // namespace hexpop
