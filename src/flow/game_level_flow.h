#pragma once
// GameLevelFlow: the level flow the game plays with (session/level_flow.h).
//
//   level_start.cpp ...... the ready banner, the queue, the tutorial hand on
//                          level 1, the start events, the star bar
//   move_offers.cpp ...... the 10- and 3-move offers and the out-of-moves panel
//   win_sequence.cpp ..... the win: banner, bonus balls, best result, win panel
//   fail_sequence.cpp .... the failure: the board falls, the failed panel
//
// Every sequence is bound to the game controller: when the scene goes, so
// do they.
#include <vector>

#include "session/level_flow.h"

namespace hexpop {

class GameLevelFlow : public LevelFlow {
 public:
  engine::Task<void> ShowLetsGo(UIGame& game) override;
  void InitStarBar(UIGame& game) override;
  void InitNext(Ball& ball) override;
  void OnBoardReady(UIGame& game) override;
  void OnScoreChanged() override;
  void ShowMoves10(UIGame& game) override;
  void ShowMoves3(UIGame& game) override;
  void OpenOutOfMovesPanel(UIGame& game) override;
  void OnWin(UIGame& game) override;
  void OnFailed(UIGame& game) override;
};

// The balls on the board, copied so that they may fall or leave meanwhile.
std::vector<Ball*> BallsOnBoard(const UIGame& game);

}  // namespace hexpop
