#pragma once
// SimGame: the game as the simulator and the replayer run it — every type
// registered, the start-up steps a player's run takes, and a frame loop on
// the simulated clock. Headless with no drawing at all, or in a window to
// watch a replay. Saves and the log go to a data directory of its own, so a
// simulation never touches the player's progress.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/loop/frame_loop.h"

namespace hexpop {

class LevelFile;

class SimGame {
 public:
  // `window`: a window of that size instead of no display.
  explicit SimGame(double step, std::optional<std::pair<int, int>> window = std::nullopt);
  ~SimGame();
  SimGame(const SimGame&) = delete;
  SimGame& operator=(const SimGame&) = delete;

  engine::FrameLoop& loop() { return loop_; }
  // Before each run: the game session back to its start (every static, the
  // phase, a fresh level flow), then what the start-up loaded read again
  // (translations, the item tables), the level file in use kept. A run then
  // starts from the same state whatever ran before it in this process, as
  // a replay in a fresh process does.
  void StartRun();
  // False when a window was asked for and none could be opened.
  bool ok() const { return ok_; }

 private:
  std::filesystem::path dataDir_;
  engine::FrameLoop loop_;
  std::shared_ptr<const LevelFile> levelFile_;
  bool ok_ = true;
};

// The level file a run plays: `levels` when given, else the shipped one;
// empty when there is none.
std::string LevelFilePath(const std::string& levels);

}  // namespace hexpop
