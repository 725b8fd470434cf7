#pragma once
// One level played on the real game scene, headless, on the simulated
// clock: the scene loads, the game's shared generator is seeded, and after
// every frame the input source may act on the game (swap, then fire) the
// way the player's input does. The run ends at the win, at the failure, or
// at a time limit (a stall, logged). The bot and a replay use the same run,
// so a replay meets the same frames in the same state.
#include <cstdint>
#include <functional>
#include <vector>

#include "sim/game_record.h"

namespace engine {
class FrameLoop;
}

namespace hexpop {
class UIGame;
}

namespace hexpop::sim {

// Seconds per frame of the simulator's clock. A power of two keeps the
// clock's sums exact, so delays end on the same frame however long the
// process has run before the level.
constexpr double kSimStep = 1.0 / 32.0;

// Called after each frame while the level runs, with the frames run so far
// and the game's seconds since the launcher was first ready; the inputs it
// returns are applied at once, in order.
using InputSource = std::function<std::vector<GameInput>(int64_t frame, double seconds, const UIGame& game)>;

struct LevelRun {
  int level = 0;
  uint64_t seed = 0;
  double maxGameSeconds = 0;  // 0: a limit from the level's moves
};

// The loop must be started and stepping by kSimStep (or the step the record
// was made with), and the game session reset to its start for the run. A
// quit request (a stop signal, a closed window) ends the run at once,
// `stopped` set.
// `applied`, when given, receives every input applied.
LevelResult PlayLevel(engine::FrameLoop& loop, const LevelRun& run, const InputSource& source,
                      std::vector<GameInput>* applied = nullptr);

// Applies one input the way the game's controls do: the swap button, or a
// release aimed along the direction (refused unless the game can fire).
// True when the game acted on it.
bool ApplyInput(UIGame& game, const GameInput& input);

// The inputs of a record for their frames.
InputSource ReplayInputs(const std::vector<GameInput>& inputs);

}  // namespace hexpop::sim
