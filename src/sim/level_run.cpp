#include "sim/level_run.h"

#include <algorithm>
#include <string>

#include "board/ball.h"
#include "board/ui_game.h"
#include "engine/core/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/random.h"
#include "session/game_session.h"
#include "shell/utils.h"
#include "state/states.h"

namespace hexpop::sim {

namespace {

// Beyond this the bot is stuck: the level's moves at a slow pace, and time
// for the start and the end.
double TimeLimit(int moves) { return 60 + 20.0 * std::max(moves, 1); }

// Won, or out of moves: the bot takes no extra moves, so the first time
// they run out the level is lost (the game then offers them on a panel).
bool LevelOver(const UIGame& game) {
  return Utils::gameStatus() == GameState::Win || Utils::gameStatus() == GameState::Failed || game.isOut;
}

// The level to open; the rest of the state is the session's start (the
// caller resets it before each run).
void PrepareLevel(int level) {
  States::openLevel = level;
  GameSession::Current().phase().Change(GameState::Ready, "the simulator's level start");
}

}  // namespace

bool ApplyInput(UIGame& game, const GameInput& input) {
  if (input.kind == GameInput::Kind::Swap) {
    const Ball* before = game.ballCatapult.get();
    game.OnBtnChangeBoost();
    return game.ballCatapult.get() != before;
  }
  if (!game.CanShoot(input.dir)) return false;
  game.Shoot(input.dir);
  return true;
}

InputSource ReplayInputs(const std::vector<GameInput>& inputs) {
  return [inputs, next = size_t(0)](int64_t frame, double, const UIGame&) mutable {
    std::vector<GameInput> now;
    while (next < inputs.size() && inputs[next].frame <= frame) now.push_back(inputs[next++]);
    return now;
  };
}

LevelResult PlayLevel(engine::FrameLoop& loop, const LevelRun& run, const InputSource& source,
                      std::vector<GameInput>* applied) {
  PrepareLevel(run.level);
  engine::SceneManager::LoadScene("game");
  if (!loop.RunFrame()) {  // the scene is in place at the end of this frame
    LevelResult stopped;
    stopped.stopped = true;
    return stopped;
  }
  engine::Random::Shared().Seed(run.seed);

  LevelResult result;
  int moves = 0;
  double readySince = -1;
  double limit = run.maxGameSeconds;
  for (int64_t frame = 0;; ++frame) {
    if (!loop.RunFrame()) {
      result.stopped = true;
      return result;
    }
    UIGame* game = UIGame::instance();
    if (!game) {
      engine::Log::Error("sim: level " + std::to_string(run.level) + ": the game scene has no game controller");
      result.stalled = true;
      break;
    }
    if (moves == 0) {
      moves = game->levelData().moves;
      if (limit <= 0) limit = TimeLimit(moves);
    }
    const double now = loop.time().time;
    if (readySince < 0 && game->ballCatapult && Utils::gameStatus() == GameState::Playing) readySince = now;
    if (LevelOver(*game)) break;
    const double seconds = readySince < 0 ? 0 : now - readySince;
    if (seconds > limit) {
      engine::Log::Error("sim: level " + std::to_string(run.level) + " did not end within " +
                         std::to_string(int(limit)) + " seconds of game time");
      result.stalled = true;
      break;
    }
    for (GameInput input : source(frame, seconds, *game)) {
      input.frame = frame;
      const bool shot = input.kind == GameInput::Kind::Shoot;
      if (ApplyInput(*game, input) && shot) ++result.shots;
      if (applied) applied->push_back(input);
    }
  }
  result.won = Utils::gameStatus() == GameState::Win;
  result.score = States::score;
  result.stars = States::stars;
  result.movesUsed = moves - States::limitAmount;
  result.gameSeconds = readySince < 0 ? 0 : loop.time().time - readySince;
  return result;
}

}  // namespace hexpop::sim
