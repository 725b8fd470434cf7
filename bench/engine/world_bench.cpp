// One frame of 10,000 scene objects, each with one updating component.
#include <benchmark/benchmark.h>

#include "engine/loop/frame_loop.h"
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
