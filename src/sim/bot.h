#pragma once
// The bot that plays levels for the simulator. Before each shot it sweeps
// the launcher's range (aim_sweep.h), predicts what each landing does for
// the launcher ball and for the waiting ball (shot_outcome.h), and takes the
// best by one rule: burst size, balls dropped, support cut, then pairs made.
//
//   greedy  the best shot one ahead, swapping when the waiting ball does better
//   casual  greedy with a player's noise: a think before each shot, a small
//           aiming error, now and then a good-looking shot that is not the
//           best, and a swap it does not always notice
// The bot's noise comes from its own generator, never the game's, so a
// recorded game replays without it.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/time/random.h"
#include "sim/aim_sweep.h"
#include "sim/level_run.h"
#include "sim/shot_outcome.h"

namespace hexpop {
class UIGame;
}

namespace hexpop::sim {

enum class BotKind { Greedy, Casual };

std::optional<BotKind> ParseBotKind(std::string_view name);
std::string_view BotKindName(BotKind kind);

// The worth of a predicted shot: what it scores, plus what it sets up.
float ShotValue(const ShotOutcome& outcome, int bounces);

struct BotMove {
  bool swap = false;  // swap the launcher ball with the waiting one first
  engine::Vec2 dir;
};

class Bot {
 public:
  Bot(BotKind kind, uint64_t seed);

  BotKind kind() const { return kind_; }
  // Game seconds to wait, once the launcher is ready, before the next move.
  double ThinkSeconds();
  // The next move on the game's board; none when no aim lands anywhere.
  std::optional<BotMove> Decide(const UIGame& game);
  // The bot as a level run's input source: once the launcher is ready and
  // the think is over, the move as inputs (a swap, then the shot). The bot
  // must outlive the source.
  InputSource Inputs();

 private:
  struct Choice {
    AimOption aim;
    float value = 0;
  };
  std::optional<Choice> Best(const BoardSnapshot& board, const std::vector<AimOption>& aims, BallColor color);

  BotKind kind_;
  engine::Random rng_;
};

}  // namespace hexpop::sim
