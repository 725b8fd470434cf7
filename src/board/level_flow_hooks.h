#pragma once
// LevelFlowHooks: the steps of the level flow, the shooter queue and the
// score that the board's level start calls. The rules install their own;
// until then the defaults keep a level playable as a board: the ready phase
// ends after the time the ready panel would show, and the queue stays empty.
#include <memory>

#include "engine/tasks/task.h"

namespace hexpop {

class Ball;
class UIGame;

class LevelFlowHooks {
 public:
  virtual ~LevelFlowHooks() = default;

  // The ready sequence, run beside the board sequence; it ends the ready
  // phase by setting the game phase to Playing.
  virtual engine::Task<void> ShowLetsGo(UIGame& game);
  // The star bar at level start: empty, markers placed from the thresholds,
  // earned stars and the flying star hidden.
  virtual void InitStarBar(UIGame& game);
  // A NEXT ball shows the colour it will turn into.
  virtual void InitNext(Ball& ball);
  // The board has scrolled into place: fill the shooter queue, start the
  // tutorial of level 1, report the level start.
  virtual void OnBoardReady(UIGame& game);

  // The hooks in force (the defaults until others are installed).
  static LevelFlowHooks& Current();
  static void Install(std::unique_ptr<LevelFlowHooks> hooks);
};

}  // namespace hexpop
