#pragma once
// StandInLevelFlow: the level flow the game plays with until the real one is
// built — the least that lets a level be started, played, won and lost.
//
//   ShowLetsGo ........ "Let's go!" pops up over the board; the ready phase ends
//                       after the time the ready panel would show
//   InitStarBar ....... the bar empties and its markers move to the level's thresholds
//   InitNext .......... NEXT balls pick their coming colour
//   OnBoardReady ...... the queue fills and the swap button is wired; the
//                       level's start events
//   OnScoreChanged .... the star rule and the star bar
//   ShowMoves10/3 ..... no offer is shown
//   OutOfMovesPanel ... offers no extra moves: the level fails
//   OnWin ............. phase Win, the win sound, the board falls, the win
//                       event, the next level opens (the map's event); once
//                       the last shot's praise and star have been seen,
//                       "Level complete" and a tap goes through the map into
//                       the next level
//   OnFailed .......... phase Failed, the fail sound, the fail event, the
//                       board falls, then
//                       "Out of moves" and tap to replay
// The end message ignores taps for its first half second.
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "session/level_flow.h"

namespace engine {
class Text;
}

namespace hexpop {

class StandInLevelFlow : public LevelFlow {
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

// The end-of-level message over the board; a tap on it replays the level
// or, after a win, goes through the map into the next one (behind the fade).
class LevelEndStandIn : public engine::Component {
 public:
  ENGINE_REFLECTED(LevelEndStandIn)

  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> hint;
  bool won = false;
  double shownAt = 0;  // unscaled time of the last Show

  // The message of the scene's canvas ("Canvas/LevelEnd"); null when there is none.
  static LevelEndStandIn* Find();
  void Show(bool levelWon);
  void OnBtnContinue();
};

void ReflectLevelFlowStandIns(engine::Registry& r);

}  // namespace hexpop
