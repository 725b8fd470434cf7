#pragma once
// Stand-ins for the level flow, the boosters and the panels that the shot,
// the queue and the score call before those are built: the least that lets
// a level be played, won and lost.
//
//   OnWin ............. phase Win, the win sound, the board falls, the next
//                       level opens, "Level complete" and a tap goes through
//                       the map into the next level
//   OnFailed .......... phase Failed, the fail sound, the board falls,
//                       "Out of moves" and a tap goes back to the map
//   out-of-moves panel  offers no extra moves: the level fails
//   ShowMoves10/3 ..... no offer is shown
//   FillBoost ......... no fly-in: the charge lands at once
//   Ball.UseBoost ..... the selected booster is cleared
// The level start's hooks fill the queue once the board is in view and let
// NEXT balls pick their coming colour.
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace hexpop {

class UIGame;

// The end-of-level message over the board; a tap on it goes back to the map,
// which after a win opens the next level at once.
class LevelEndStandIn : public engine::Component {
 public:
  ENGINE_REFLECTED(LevelEndStandIn)

  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> hint;
  bool won = false;

  // The message of the scene's canvas ("Canvas/LevelEnd"); null when there is none.
  static LevelEndStandIn* Find();
  void Show(bool levelWon);
  void OnBtnContinue();
};

// Opens the out-of-moves panel; until it exists the level fails.
void OpenOutOfMovesPanel(UIGame& game);

// Installs the level-start hooks above (LevelFlowHooks) and the score rule.
void InstallLevelFlowStandIns();

void ReflectLevelFlowStandIns(engine::Registry& r);

}  // namespace hexpop
