// A ball layer's OnDestroyEvent leaves its effects behind only when its
// parent is a ball, which it recognises by the ball's registered type.
#include "shell/on_destroy_event.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/game_types.h"
#include "board/ball.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_data.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/store/data_directory.h"
#include "support/game_reset.h"

namespace hexpop {
namespace {

// The parameter says whether the layer's parent is a ball.
class OnDestroyEffects : public ::testing::TestWithParam<bool> {
 protected:
  OnDestroyEffects() {
    engine::SetDataDirectory(std::filesystem::temp_directory_path() / "hexpop_on_destroy_test");
    RegisterGameTypes();
    testing::ResetGame();
  }
  // Reset on both sides, so that objects of one case are not found by the next.
  ~OnDestroyEffects() override { testing::ResetGame(); }
};

TEST_P(OnDestroyEffects, ALayerDestroyedInARunningSceneSpawnsItsEffectsOnlyOnABall) {
  const bool onBall = GetParam();
  engine::FrameLoop loop(0.1);
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  if (onBall) parent->AddComponent<Ball>();
  engine::GameObject* layer = engine::GameObject::Create("Layer", parent);
  auto* event = layer->AddComponent<OnDestroyEvent>();
  engine::ObjectData effect;
  effect.name = "Sparks";
  // A template built in memory is enough as an effect; its name is what the search below goes by.
  event->instantiatePrefabs.push_back(std::make_shared<engine::Template>(effect));
  // One frame before the destroy, so that the layer is running and has looked for its ball.
  loop.RunFrames(1);
  EXPECT_EQ(bool(event->ball), onBall);

  engine::World::Destroy(layer);
  // The layer is gone, and its effects are there, only once the frame has run.
  loop.RunFrames(1);
  EXPECT_EQ(engine::GameObject::FindInScenes("Sparks") != nullptr, onBall);
}

// Bool() runs the test with false and with true, named NoBall and Ball.
INSTANTIATE_TEST_SUITE_P(Parents, OnDestroyEffects, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Ball" : "NoBall"; });

}  // namespace
}  // namespace hexpop
