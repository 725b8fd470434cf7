/*
 * Checks the sound player in two ways: the one in the shipped game scene must have a clip in each
 * slot, and of two players only the first may stay. Types are registered and the game reset before
 * each test, and scene loads and removals take effect at the end of a frame.
 */
#include "support/game_reset.h"
#include "shell/sound_base.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/reflection.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/data_directory.h"
#include "app/game_types.h"

namespace hexpop {
namespace {

class SoundPlayer : public ::testing::Test {
 protected:
  SoundPlayer() {
    engine::SetDataDirectory(std::filesystem::temp_directory_path() / "hexpop_sound_test");
    RegisterGameTypes();
    testing::ResetGame();
  }
  ~SoundPlayer() override { testing::ResetGame(); }
};

// Every cue the game plays has a clip in the shipped game scene, so none is
// silent; a slot added without one fails here.
TEST_F(SoundPlayer, EverySlotOfTheGameScenesPlayerHoldsAClip) {
  engine::SceneManager::LoadScene("game");
  // The loaded scene is in place only after this, so Instance is read afterwards.
  engine::SceneManager::EndOfFrame();
  SoundBase* sound = SoundBase::Instance();
  ASSERT_NE(sound, nullptr);
  // Going through the registered fields covers a new slot without a change to this test.
  const engine::TypeInfo* type = engine::Reflection().Find("SoundBase");
  ASSERT_NE(type, nullptr);
  size_t slots = 0;
  for (const auto& field : type->fields) {
    const engine::Value value = field->Get(sound);
    if (value.kind() == engine::ValueKind::List) {
      // An empty list would pass the loop below without a single check.
      ASSERT_FALSE(value.AsList()->empty()) << field->name;
      for (const engine::Value& clip : *value.AsList()) EXPECT_NE(clip.AsObject(), nullptr) << field->name;
    } else {
      EXPECT_NE(value.AsObject(), nullptr) << field->name;
    }
    ++slots;
  }
  // Guards against passing because few or no fields were registered; more slots are welcome.
  EXPECT_GE(slots, 13u);
}

TEST_F(SoundPlayer, ASecondPlayerDestroysItselfAndTheFirstPlays) {
  auto* first = engine::GameObject::Create("Sound")->AddComponent<SoundBase>();
  // A Ref turns false when its object is destroyed, which a plain pointer could not show.
  engine::Ref<engine::GameObject> second = engine::GameObject::Create("Sound copy");
  second->AddComponent<SoundBase>();
  engine::World::Get().EndOfFrame();
  EXPECT_FALSE(second);
  EXPECT_EQ(SoundBase::Instance(), first);
}

}  // namespace
}  // namespace hexpop
