#pragma once
// The shipped game scene with a tall board of the six colours scrolled into
// place and a red ball in the launcher, for the benchmarks of aiming and of
// the bot. Builds the scene once per program: call it once and keep the result.
#include <filesystem>

#include "app/game_session_setup.h"
#include "app/game_types.h"
#include "board/ball.h"
#include "board/ui_game.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/data_directory.h"
#include "state/states.h"

namespace hexpop::testing {

// `rows` full rows of random colours; null when the scene has no game.
inline UIGame* GameWithFullBoard(int rows) {
  constexpr int kRandomColour = 7;
  engine::SetDataDirectory(std::filesystem::temp_directory_path() / "hexpop_board_bench");
  RegisterGameTypes();
  OpenGameSession();
  engine::SceneManager::LoadScene("game");
  engine::SceneManager::EndOfFrame();
  UIGame* g = UIGame::instance();
  if (!g) return g;
  g->UpdateBubblesTopBottom();
  g->levelData()._colorsDict = {1, 2, 3, 4, 5, 6};
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < UIGame::maxCols; ++col) g->CreateBall(row, col, kRandomColour);
  g->MoveLevelDown();  // outside a shot it jumps into place
  g->ballCatapult = g->createFirstBall(g->boxFirst(), BallColor::RED);
  States::boostAim = true;
  return g;
}

}  // namespace hexpop::testing
