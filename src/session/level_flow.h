#pragma once
// LevelFlow: what the board, the shot, the queue and the score hand over to
// the level flow — the start sequence, the move offers and the end of a level.
// (The boosters' charge, selection and use are the boosters' own, src/rules/
// booster_*.h and ui_boost.h.) The session holds one
// implementation; the game calls it through the session only:
//
//   GameSession::Current().flow().OnWin(game);
//
// The app plugs in GameLevelFlow (flow/game_level_flow.h) in
// app/game_session_setup.cpp; a test may plug in its own.
#include "engine/tasks/task.h"

namespace hexpop {

class Ball;
class UIGame;

class LevelFlow {
 public:
  virtual ~LevelFlow() = default;

  // ---- Level start (UIGame::StartLevel, GameStart, InitUI, LoadMap) ----
  // The ready sequence, beside the board sequence; it ends the ready phase
  // by changing the phase to Playing.
  virtual engine::Task<void> ShowLetsGo(UIGame& game) = 0;
  // The star bar at level start.
  virtual void InitStarBar(UIGame& game) = 0;
  // A NEXT ball of the new board shows the colour it will turn into.
  virtual void InitNext(Ball& ball) = 0;
  // The board has scrolled into place: the queue, the tutorial, the start events.
  virtual void OnBoardReady(UIGame& game) = 0;

  // ---- During play --------------------------------------------------
  // The score has changed (States::SetScore): the star rule and the star bar.
  virtual void OnScoreChanged() = 0;
  // The extra-moves offers at 10 and 4 moves left.
  virtual void ShowMoves10(UIGame& game) = 0;
  virtual void ShowMoves3(UIGame& game) = 0;
  // No moves left the first time in a level.
  virtual void OpenOutOfMovesPanel(UIGame& game) = 0;

  // ---- Level end ----------------------------------------------------
  // The win sequence (fire and forget); runs once a level.
  virtual void OnWin(UIGame& game) = 0;
  // The fail sequence (fire and forget).
  virtual void OnFailed(UIGame& game) = 0;
};

}  // namespace hexpop
