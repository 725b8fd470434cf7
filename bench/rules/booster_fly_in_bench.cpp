// The fly-in of a booster's charge: 20 effects (the shipped rocket charge
// effect, particles and all) leave the board one after another and curve
// into the button. Per frame of 1/60 s, the whole frame's work while the
// fly-in runs: its task, the path tweens and the effects' particles.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "app/game_types.h"
#include "board/ui_game.h"
#include "engine/loop/frame_loop.h"
#include "engine/render/particle_system.h"
#include "engine/render/world_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/time/random.h"
#include "state/resources_mgr.h"
#include "support/game_reset.h"

namespace hexpop {
namespace {

constexpr int kPoints = 20;

std::vector<engine::Vec2> BoardPoints() {
  std::vector<engine::Vec2> points;
  for (int i = 0; i < kPoints; ++i) points.push_back({-4.3f + 0.43f * static_cast<float>(i), 3 + 0.2f * (i % 3)});
  return points;
}

void BM_FlyInOf20PointsPerFrame(benchmark::State& state) {
  RegisterGameTypes();
  hexpop::testing::ResetGame();
  engine::Random::Shared().Seed(3);
  engine::FrameLoop loop(1.0 / 60);
  loop.Start();
  UIGame* game = engine::GameObject::Create("Game")->AddComponent<UIGame>();
  game->SetEnabled(false);  // the fly-in only, no level of its own
  const auto effect = ResourcesMgr::Load<engine::Template>("Prefabs/Effects/effect_rocket_fill");
  if (!effect) {
    state.SkipWithError("no effect_rocket_fill template");
    return;
  }
  const std::vector<engine::Vec2> points = BoardPoints();
  std::optional<engine::Task<void>> flight;
  int64_t flights = 0, frames = 0, particles = 0;
  for (auto _ : state) {
    if (!flight || flight->IsCompleted()) {
      state.PauseTiming();
      flight = game->FillBoost(points, {3.5f, -8}, effect, [] {});
      ++flights;
      state.ResumeTiming();
    }
    loop.RunFrame();
    if (++frames % 64 == 0) {
      state.PauseTiming();
      for (engine::WorldRenderer* renderer : engine::WorldRenderer::Enabled())
        if (auto* system = dynamic_cast<engine::ParticleSystem*>(renderer)) particles += system->particleCount();
      state.ResumeTiming();
    }
  }
  state.counters["flights"] = static_cast<double>(flights);
  // The particles alive in an average frame, to show the effects are drawn.
  state.counters["particles"] = static_cast<double>(particles) / static_cast<double>(frames / 64 + 1);
  flight.reset();
  hexpop::testing::ResetGame();
}
BENCHMARK(BM_FlyInOf20PointsPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hexpop
