// A shot's rule steps — the landed ball's resolution and the drop step, with
// their tweens run on the simulated clock until both have ended — on a board
// of 40 full rows of 6 colours, and on one whose lower half hangs from two
// red balls that the shot bursts; and the same board under each fired
// booster (the rocket's shot is the whole flight through the field, which
// is where its rule steps are).
#include <benchmark/benchmark.h>

#include <memory>

#include "board/ball.h"
#include "levelformat/cell_value.h"
#include "board/level_editor_base.h"
#include "board/ui_game.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/tasks/scheduler.h"
#include "engine/time/clock.h"
#include "engine/time/random.h"
#include "engine/time/time_keeper.h"
#include "engine/tween/tween_manager.h"
#include "app/game_types.h"
#include "engine/scene/layers.h"
#include "state/booster_table.h"
#include "shell/utils.h"
#include "support/board_support.h"
#include "support/game_reset.h"
#include "state/states.h"

namespace hexpop {
namespace {

constexpr int kRows = 40;
// The row that holds only the two red balls in the board that is cut.
constexpr int kCutRow = 20;


class Game {
 public:
  Game(uint64_t seed, bool cut) : clock_(0.1), keeper_(clock_) {
    hexpop::testing::ResetGame();
    engine::Random::Shared().Seed(seed);
    engine::GameObject::Create("LevelEditor")->AddComponent<LevelEditorBase>();
    auto* root = engine::GameObject::Create("Game");
    engine::GameObject::Create("BoxSecond", engine::GameObject::Create("Switch", root));
    engine::GameObject* container = engine::GameObject::Create("Bubbles", root);
    {
      engine::World::ConstructionBatch batch;  // the container is set before Awake, as a scene sets it
      game_ = root->AddComponent<UIGame>();
      game_->SetBubbles(container);
    }
    game_->ball_hd = ballTemplate_;
    game_->levelData()._colorsDict = {1, 2, 3, 4, 5, 6};
    const int ballLayer = engine::Layers::NameToLayer("Ball");
    for (int key = 0; key < kRows * UIGame::maxCols; ++key) {
      const int row = key / UIGame::maxCols, col = key % UIGame::maxCols;
      if (cut && row == kCutRow && col > 1) continue;
      Ball* ball = game_->CreateBall(row, col, EncodeCell(cut && row == kCutRow ? BallColor::RED : BallColor::RANDOM));
      if (ball) ball->gameObject()->SetLayer(ballLayer);  // where the rocket's line looks for balls
    }
    for (const BoosterRow& booster : kBoosters) {
      auto item = std::make_shared<ItemInfo>();
      item->id = std::string(booster.name);
      States::items.Add(item->id, item);
    }
    // The launcher, under the board's lowest row once it has scrolled.
    launcher_ = engine::GameObject::Create("BoxFirst", root);
    launcher_->transform().SetPosition({0, -6.2f, 0});
    game_->SetBoxFirst(launcher_);
    States::limitAmount = 1000;
    // The board has scrolled into place before the player shoots.
    hexpop::testing::EnterPhase(GameState::Playing);
    game_->MoveLevelDown();
    hexpop::testing::EnterPhase(GameState::Shooting);
    Frame();
  }
  ~Game() { hexpop::testing::ResetGame(); }

  // A ball of the colour above it lands under the last row, as a player aims.
  void Shot(int col) { Shot(kRows, col, game_->GetBall(kRows - 1, col)->baseColor()); }
  // A red ball lands beside the two reds the lower half hangs from.
  void CuttingShot() { Shot(kCutRow, 2, BallColor::RED); }
  // The booster is selected and fired: a landing booster lands under the
  // last row; the rocket flies straight up through the field.
  void BoosterShot(BoosterId booster, int col) {
    States::curBoost = States::items.Find(BoosterName(booster));
    if (Booster(booster).shot == BoosterShot::FliesThrough) {
      game_->ballCatapult = game_->createFirstBall(launcher_, BallColor::RED);
      const engine::Vec2 column = UIGame::CoordToLocalPosition(kRows - 1, col) +
                                  game_->bubbles()->transform().position().xy();
      RunUntilDone(game_->Shoot((column - engine::Vec2{0, -6.2f}).Normalized()));
    } else {
      Shot(col);
    }
  }

 private:
  void Shot(int row, int col, BallColor color) {
    Ball* ball = engine::Instantiate(game_->ball_hd)->GetComponent<Ball>();
    ball->SetBaseColor(color);
    game_->SetBall(row, col, ball);
    RunUntilDone(ball->StopBall());
    States::limitAmount -= 1;
    RunUntilDone(game_->DestroyAloneBall());
  }
  void Frame() { hexpop::testing::StepRuleFrame(keeper_); }
  void RunUntilDone(const engine::Task<void>& task) {
    while (!task.IsCompleted()) Frame();
  }

  static inline std::shared_ptr<engine::Template> ballTemplate_ = hexpop::testing::BallTemplate();
  engine::SimulatedClock clock_;
  engine::TimeKeeper keeper_;
  UIGame* game_ = nullptr;
  engine::GameObject* launcher_ = nullptr;
};

// The board is built and thrown away outside the timing.
template <class Play>
void MeasureShots(benchmark::State& state, bool cut, Play play) {
  RegisterGameTypes();
  uint64_t shots = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<Game>(shots + 1, cut);
    state.ResumeTiming();
    play(*game, shots);
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
    ++shots;
  }
}

void BM_ShotRuleStepsOn40RowsOf6Colours(benchmark::State& state) {
  MeasureShots(state, false, [](Game& game, uint64_t shot) { game.Shot(static_cast<int>(shot % UIGame::maxCols)); });
}
BENCHMARK(BM_ShotRuleStepsOn40RowsOf6Colours)->Unit(benchmark::kMicrosecond);

void BM_ShotThatDropsTheLowerHalfOf40Rows(benchmark::State& state) {
  MeasureShots(state, true, [](Game& game, uint64_t) { game.CuttingShot(); });
}
BENCHMARK(BM_ShotThatDropsTheLowerHalfOf40Rows)->Unit(benchmark::kMicrosecond);

template <BoosterId booster>
void BM_BoosterShotOn40RowsOf6Colours(benchmark::State& state) {
  MeasureShots(state, false, [](Game& game, uint64_t shot) {
    game.BoosterShot(booster, static_cast<int>(shot % UIGame::maxCols));
  });
}
BENCHMARK(BM_BoosterShotOn40RowsOf6Colours<BoosterId::Bomb>)->Name("BM_BombShotOn40Rows")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoosterShotOn40RowsOf6Colours<BoosterId::Lightning>)
    ->Name("BM_LightningShotOn40Rows")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoosterShotOn40RowsOf6Colours<BoosterId::Rainbow>)
    ->Name("BM_RainbowShotOn40Rows")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoosterShotOn40RowsOf6Colours<BoosterId::Rocket>)
    ->Name("BM_RocketShotOn40Rows")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hexpop
