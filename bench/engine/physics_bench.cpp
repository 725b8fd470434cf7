// Ray casts against a full board: 1,000 enabled box colliders on the "Ball"
// layer under one container, two side walls and a top wall on "Border".
// One iteration is one frame's worth of casts: five aim rays.
#include <benchmark/benchmark.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace {

using namespace engine;

constexpr int kColliders = 1000;
constexpr int kColumns = 11;
constexpr float kCell = 0.86f;

// Resets the world first, then builds the grid and walls. The container is returned so that a
// caller can shift all the boxes through one transform.
GameObject* Board() {
  World::Get().Reset();
  GameObject* container = GameObject::Create("bubbles");
  container->transform().SetLocalPosition({0, 3, 0});
  int ball = Layers::NameToLayer("Ball");
  for (int i = 0; i < kColliders; ++i) {
    // Rows fill from the bottom: 1000 boxes make 90 full rows and a last one of 10.
    int row = i / kColumns, col = i % kColumns;
    GameObject* b = GameObject::Create("ball", container);
    b->SetLayer(ball);
    // Column 5 is centred on x = 0 and odd rows shift right by half a cell, 0.43. Row 0 starts at
    // x = -4.3, row 1 at -3.87.
    float x = (col - 5) * kCell + (row % 2 ? kCell * 0.5f : 0.f);
    b->transform().SetLocalPosition({x, float(row) * kCell, 0});
    b->AddComponent<BoxCollider2D>()->SetSize({kCell, kCell});
  }
  int border = Layers::NameToLayer("Border");
  for (float x : {-5.445f, 5.445f}) {
    GameObject* wall = GameObject::Create("Wall");
    wall->SetLayer(border);
    wall->transform().SetLocalPosition({x, 0, 0});
    wall->AddComponent<BoxCollider2D>()->SetSize({1, 200});
  }
  GameObject* top = GameObject::Create("TopBorder");
  top->SetLayer(border);
  // Clears the highest row, whose centre is at 3 + 90 * 0.86 = 80.4.
  top->transform().SetLocalPosition({0, 85, 0});
  top->AddComponent<BoxCollider2D>()->SetSize({12, 1});
  return container;
}

// From the launcher, the straight ray meets the bottom row at y = 2.57. The other four reach a
// side wall first: {0.5, 1} gets to x = 4.945 at y = 1.89.
constexpr Vec2 kAims[] = {{0, 1}, {0.5f, 1}, {-0.5f, 1}, {1, 0.3f}, {-1, 0.3f}};
constexpr Vec2 kLauncher{0, -8};

void CastFiveRays(uint32_t mask) {
  for (Vec2 d : kAims) benchmark::DoNotOptimize(Physics2D::Raycast(kLauncher, d, 100, mask));
}

void BM_FiveRaycastsOverAThousandBoxes(benchmark::State& state) {
  Board();
  const uint32_t mask = Layers::GetMask({"Ball", "Border"});
  for (auto _ : state) CastFiveRays(mask);
  World::Get().Reset();
}
BENCHMARK(BM_FiveRaycastsOverAThousandBoxes)->Unit(benchmark::kMicrosecond);

// The board scrolls between frames, as it does after every shot.
void BM_FiveRaycastsWhileTheBoardMoves(benchmark::State& state) {
  GameObject* container = Board();
  const uint32_t mask = Layers::GetMask({"Ball", "Border"});
  float y = 3;
  for (auto _ : state) {
    // Steps by 0.01 and returns to 3 once past 4, so the container's position changes before every
    // set of casts.
    y = y > 4 ? 3 : y + 0.01f;
    container->transform().SetLocalPosition({0, y, 0});
    CastFiveRays(mask);
  }
  World::Get().Reset();
}
BENCHMARK(BM_FiveRaycastsWhileTheBoardMoves)->Unit(benchmark::kMicrosecond);

void BM_LinecastAllThroughTheBoard(benchmark::State& state) {
  Board();
  const uint32_t mask = Layers::GetMask({"Ball"});
  // The line ends inside row 3. It crosses rows 0 and 2 through the middle of column 5, and runs
  // along the shared edge of columns 4 and 5 in rows 1 and 3.
  for (auto _ : state) benchmark::DoNotOptimize(Physics2D::LinecastAll(kLauncher, {0, 6}, mask));
  World::Get().Reset();
}
BENCHMARK(BM_LinecastAllThroughTheBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
