// One frame of 1,000 running tweens (target: at most 1 ms): scene objects
// moving in world space under a parent, and float values, as the board's
// falling balls and the UI's fades are.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/time_keeper.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace {

using namespace engine;

struct Fader : Object {
  float alpha = 1;
};

void BM_TweenFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  World::Get().Reset();
  SimulatedClock clock(1.0 / 60);
  TimeKeeper keeper(clock);
  keeper.BeginFrame();
  GameObject* board = GameObject::Create("board");
  std::vector<std::unique_ptr<Fader>> faders;
  for (int i = 0; i < count; ++i) {
    if (i % 2 == 0) {
      GameObject* ball = GameObject::Create("ball", board);
      DoMove(ball, {float(i % 11), -10, 0}, 2).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InBack, 1.05f);
    } else {
      Fader* f = faders.emplace_back(std::make_unique<Fader>()).get();
      To<float>(f, [f] { return f->alpha; }, [f](float a) { f->alpha = a; }, 0.f, 1.5f).SetLoops(-1, LoopType::Yoyo);
    }
  }
  for (auto _ : state) TweenManager::Get().Tick(keeper.BeginFrame());
  if (TweenManager::Get().activeCount() != static_cast<size_t>(count)) state.SkipWithError("tweens ended early");
  TweenManager::Get().Reset();
  World::Get().Reset();
}

BENCHMARK(BM_TweenFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
