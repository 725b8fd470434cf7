// The bot's decision before one shot, on the shipped game scene with a
// 40-row board of six colours whose lowest three rows are ragged, so that
// rays end at different depths and many cells can be landed in: the sweep
// of the launcher's range with the game's ray cast and landing rule, and the
// prediction of each landing for the launcher and the waiting ball.
#include <benchmark/benchmark.h>

#include "board/ball.h"
#include "board/ui_game.h"
#include "engine/scene/world.h"
#include "sim/bot.h"
#include "support/full_board_game.h"

namespace {

using hexpop::UIGame;

constexpr int kRows = 40;

UIGame* RaggedBoard() {
  static UIGame* game = [] {
    UIGame* g = hexpop::testing::GameWithFullBoard(kRows);
    if (!g) return g;
    for (int row = kRows - 3; row < kRows; ++row)
      for (int col = 0; col < UIGame::maxCols; ++col)
        if ((row * 7 + col * 3) % 5 < 2)
          if (hexpop::Ball* ball = g->GetBall(row, col)) {
            g->SetBall(row, col, nullptr);
            engine::World::Destroy(ball->gameObject());
          }
    engine::World::Get().EndOfFrame();
    g->ballSecond = g->createFirstBall(g->boxSecond.get(), hexpop::BallColor::BLUE);
    return g;
  }();
  return game;
}

void Decide(benchmark::State& state, hexpop::sim::BotKind kind) {
  UIGame* game = RaggedBoard();
  if (!game) {
    state.SkipWithError("no game scene");
    return;
  }
  hexpop::sim::Bot bot(kind, 1);
  size_t aims = hexpop::sim::SweepAims(*game).size();
  for (auto _ : state) benchmark::DoNotOptimize(bot.Decide(*game));
  state.counters["aims"] = static_cast<double>(aims);
}

void BotDecisionGreedy(benchmark::State& state) { Decide(state, hexpop::sim::BotKind::Greedy); }
void BotDecisionCasual(benchmark::State& state) { Decide(state, hexpop::sim::BotKind::Casual); }
BENCHMARK(BotDecisionGreedy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BotDecisionCasual)->Unit(benchmark::kMicrosecond);

}  // namespace
