// One frame of 10,000 scene objects, each with one updating component; the
// construction and teardown of many drawn objects.
#include <benchmark/benchmark.h>

#include "engine/loop/frame_loop.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace {

using namespace engine;

// Moves its object a little each frame, as a typical game component does.
struct Drifter : Component {
  float speed = 0.5f;
  void Update() override {
    Vec3 p = transform().localPosition();
    p.x += speed * 0.016f;
    transform().SetLocalPosition(p);
  }
};

void BM_FrameOf10000UpdatingObjects(benchmark::State& state) {
  World::Get().Reset();
  {
    FrameLoop loop(1.0 / 60.0);
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < 10000; ++i) GameObject::Create("o", root)->AddComponent<Drifter>();
    loop.RunFrame();  // every Start runs in the first frame
    for (auto _ : state) loop.RunFrame();
    loop.Shutdown();
  }
  SceneManager::Reset();
  World::Get().Reset();
}
BENCHMARK(BM_FrameOf10000UpdatingObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

// Building and destroying a board of N drawn objects under one container (a
// hostile level file once made a million): every step must stay linear, so
// the time per object is the same at each N.
void BM_BuildAndDestroyDrawnObjects(benchmark::State& state) {
  const int count = int(state.range(0));
  World::Get().Reset();
  for (auto _ : state) {
    GameObject* container = GameObject::Create("bubbles");
    for (int i = 0; i < count; ++i) GameObject::Create("ball", container)->AddComponent<SpriteRenderer>();
    World::DestroyImmediate(container);
  }
  state.SetItemsProcessed(state.iterations() * count);
  World::Get().Reset();
}
BENCHMARK(BM_BuildAndDestroyDrawnObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
