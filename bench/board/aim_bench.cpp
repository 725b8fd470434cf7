// An aiming frame on the shipped game scene with a 40-row board of 6 colours
// scrolled into place: the bounced ray (up to 5 segments with the aim
// booster) and the redraw of its dots, as UIGame::Update does whenever the
// aim moves. The directions sweep from steep to the flattest allowed, so the
// rays range from one segment to five.
//
//   AimFrame             the board stands still (the usual aiming frame); on a
//                        board scrolled into place the rays have 1 to 3 segments
//   AimFrameWhileMoving  the board container moves a little every frame too
// In every case the dots moved by the frame before make the frame's first
// ray rebuild the collider cache, as they do in the game.
//   AimFrameFiveSegments the same board lifted 12 units, aimed at the flattest
//                        angles: every ray bounces four times (the most)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/ball.h"
#include "board/ui_game.h"
#include "support/full_board_game.h"

namespace {

using hexpop::UIGame;

constexpr int kRows = 40;

UIGame* GameWithFullBoard() {
  static UIGame* game = hexpop::testing::GameWithFullBoard(kRows);
  return game;
}

// Unit directions from 80° to just above the aim limit, left and right.
std::vector<engine::Vec2> SweptDirections() {
  std::vector<engine::Vec2> dirs;
  for (int i = 0; i < 32; ++i) {
    const float y = 0.26f + (0.98f - 0.26f) * static_cast<float>(i % 16) / 15.f;
    const float x = std::sqrt(1 - y * y) * (i < 16 ? 1.f : -1.f);
    dirs.push_back({x, y});
  }
  return dirs;
}

enum class Case { Still, Moving, FiveSegments };

void Aim(benchmark::State& state, Case which) {
  UIGame* game = GameWithFullBoard();
  if (!game || game->balls().size() != kRows * UIGame::maxCols) {
    state.SkipWithError("no game scene");
    return;
  }
  const std::vector<engine::Vec2> dirs =
      which == Case::FiveSegments ? std::vector<engine::Vec2>{{0.965f, 0.262f}, {-0.965f, 0.262f}} : SweptDirections();
  engine::GameObject* container = game->bubbles();
  const engine::Vec3 home = container->transform().position();
  if (which == Case::FiveSegments) container->transform().SetPosition({home.x, home.y + 12, home.z});
  // Segments per direction, counted before timing: a cast inside the loop
  // would rebuild the collider cache that the moved dots invalidate, and the
  // timed ray would find it clean.
  std::vector<size_t> segmentsOf;
  for (const engine::Vec2& dir : dirs) segmentsOf.push_back(game->Raycast(dir).size());
  size_t i = 0;
  size_t segments = 0;
  size_t most = 0;
  for (auto _ : state) {
    if (which == Case::Moving) container->transform().SetPosition({home.x, home.y + 0.001f * static_cast<float>(i % 2), home.z});
    const size_t d = i++ % dirs.size();
    game->Draw(dirs[d]);
    segments += segmentsOf[d];
    most = std::max(most, segmentsOf[d]);
  }
  container->transform().SetPosition(home);
  state.counters["segments"] = benchmark::Counter(static_cast<double>(segments), benchmark::Counter::kAvgIterations);
  state.counters["most_segments"] = static_cast<double>(most);
  state.counters["dots"] = static_cast<double>(game->pointersList.size());
}

void AimFrame(benchmark::State& state) { Aim(state, Case::Still); }
void AimFrameWhileMoving(benchmark::State& state) { Aim(state, Case::Moving); }
void AimFrameFiveSegments(benchmark::State& state) { Aim(state, Case::FiveSegments); }
BENCHMARK(AimFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(AimFrameWhileMoving)->Unit(benchmark::kMicrosecond);
BENCHMARK(AimFrameFiveSegments)->Unit(benchmark::kMicrosecond);

}  // namespace
