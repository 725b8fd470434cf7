#pragma once
// A board for the rule tests: the game controller with its container, balls
// made from board text (the letters of `hexpop levels show`), and a
// simulated clock that runs the tasks, tweens and end-of-frame destroys.
//
//   Board(R"(
//     R R G
//      R G
//   )");
//   Shoot(1, 2, BallColor::RED);
//   EXPECT_EQ(BoardText(), "R R G\n G\n");
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/ball.h"
#include "board/board_types.h"
#include "levelformat/board_text.h"
#include "levelformat/cell_value.h"
#include "board/level_editor_base.h"
#include "board/ui_game.h"
#include "engine/core/reflection.h"
#include "engine/physics/physics_audio_types.h"
#include "engine/render/presentation_types.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/tasks/scheduler.h"
#include "engine/time/clock.h"
#include "engine/time/random.h"
#include "engine/time/time_keeper.h"
#include "engine/tween/tween_manager.h"
#include "rules/rules_types.h"
#include "app/game_types.h"
#include "shell/utils.h"
#include "support/board_support.h"
#include "support/game_reset.h"
#include "state/item_info.h"
#include "state/states.h"

namespace hexpop::testing {

class RulesTest : public ::testing::Test {
 protected:
  RulesTest() : clock_(0.1), keeper_(clock_) {
    RegisterGameTypes();
    ResetGame();
    engine::Random::Shared().Seed(11);
    engine::GameObject::Create("LevelEditor")->AddComponent<LevelEditorBase>();
    auto* root = engine::GameObject::Create("Game");
    engine::GameObject::Create("BoxSecond", engine::GameObject::Create("Switch", root));
    container_ = engine::GameObject::Create("Bubbles", root);
    {
      engine::World::ConstructionBatch batch;  // the container is set before Awake, as a scene sets it
      game_ = root->AddComponent<UIGame>();
      game_->SetBubbles(container_);
    }
    game_->ball_hd = BallTemplate();
    game_->levelData()._colorsDict = {1, 2, 3, 4, 5, 6};
    for (const char* id : {"bomb", "lightning", "rainbow", "rocket"}) {
      auto item = std::make_shared<ItemInfo>();
      item->id = id;
      States::items.Add(id, item);
    }
    States::limitAmount = 20;
    EnterPhase(GameState::Shooting);
    Frame();
  }
  ~RulesTest() override { ResetGame(); }


  void Frame() { hexpop::testing::StepRuleFrame(keeper_); }
  // Frames until the task has ended (at most a minute of game time).
  template <class Task>
  void RunUntilDone(const Task& task) {
    for (int i = 0; i < 600 && !task.IsCompleted(); ++i) Frame();
    ASSERT_TRUE(task.IsCompleted()) << "the task did not end within a minute";
  }
  // Frames of 0.1 s for about `seconds`.
  void Settle(double seconds = 3) {
    const int frames = static_cast<int>(seconds * 10 + 0.5);
    for (int i = 0; i < frames; ++i) Frame();
  }

  // Puts the balls of a board text on the board.
  void Board(std::string_view text) {
    const std::vector<int32_t> cells = ReadBoardText(text);
    for (size_t i = 0; i < cells.size(); ++i)
      game_->CreateBall(int(i) / UIGame::maxCols, int(i) % UIGame::maxCols, cells[i]);
  }
  // The board as text, in the same notation.
  std::string BoardText() const {
    std::vector<int32_t> cells;
    for (const auto& [key, ball] : game_->balls()) {
      if (!ball) continue;
      if (cells.size() <= size_t(key)) cells.resize(key + 1, 0);
      cells[key] = CellOf(*ball);
    }
    return TrimRows(WriteBoardText(cells));
  }
  // Rows without their trailing empty cells: "R . . ." reads "R".
  static std::string TrimRows(const std::string& text) {
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      std::string line = text.substr(start, end - start);
      while (line.size() > 2 && line.ends_with(" .") && line.find_first_not_of(" ") < line.size() - 2)
        line.resize(line.size() - 2);
      out += line + "\n";
      start = end + 1;
    }
    return out;
  }
  static int32_t CellOf(const Ball& ball) {
    const bool radius = ball.HasState(BallState::RADAR) || ball.baseColor() >= BallColor::GRAY;
    const int nibble = radius ? ball.effectiveRadius : int(ball.halfColor());
    return EncodeCell(ball.baseColor(), nibble, ball.stateNum, ball.stateMask());
  }

  Ball* At(int row, int col) const { return game_->GetBall(row, col); }

  // A fired ball come to rest in the cell, as the shot leaves it.
  Ball* Place(int row, int col, BallColor color) {
    Ball* ball = engine::Instantiate(game_->ball_hd)->GetComponent<Ball>();
    ball->SetBaseColor(color);
    game_->SetBall(row, col, ball);
    return ball;
  }
  // Resolves the landed ball only.
  void Land(int row, int col, BallColor color) { RunUntilDone(Place(row, col, color)->StopBall()); }
  // The rule steps of one ordinary shot: resolution, the move, the drop step.
  void Shoot(int row, int col, BallColor color) {
    Land(row, col, color);
    States::limitAmount -= 1;
    RunUntilDone(game_->DestroyAloneBall());
  }

  static float Fill(const char* id) { return States::items.Find(id)->fill(); }
  static void SetFill(const char* id, float fill) { States::items.Find(id)->SetFill(fill); }
  static void Select(const char* id) { States::curBoost = States::items.Find(id); }

  engine::SimulatedClock clock_;
  engine::TimeKeeper keeper_;
  UIGame* game_ = nullptr;
  engine::GameObject* container_ = nullptr;
};

}  // namespace hexpop::testing
