// Hit and blast effects: spawned where the ball was, tinted, gone after a while.
#include "rules/effects.h"

#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/resources/resources.h"
#include "rules_fixture.h"

namespace hexpop {
namespace {

using Effects = testing::RulesTest;

// An effect template built in code, holding just a particle system. Every test here looks effects
// up by the name "burst", so two templates made by this function can only be told apart by what
// happens to their colour.
std::shared_ptr<engine::Template> Burst() {
  engine::ObjectData data;
  data.name = "burst";
  data.components.push_back({"ParticleSystem", true, {}});
  return std::make_shared<engine::Template>(std::move(data));
}

TEST_F(Effects, ABurstingBallLeavesATintedEffectWhereItWasForOneSecond) {
  game_->effectHit = Burst();
  Board(". . G");
  // Copied before the hit, because the ball may be gone by the time the effect is compared with
  // its place.
  engine::Vec3 at = At(0, 2)->gameObject()->transform().position();
  At(0, 2)->Hit();
  engine::GameObject* effect = engine::GameObject::FindInScenes("burst");
  ASSERT_NE(effect, nullptr);
  // The Ref turns false once the object is destroyed, while the raw pointer would dangle after the
  // second Settle.
  engine::Ref<engine::GameObject> alive = effect;
  EXPECT_EQ(effect->transform().position(), at);
  EXPECT_EQ(effect->GetComponent<engine::ParticleSystem>()->startColor, (engine::Color{0.1f, 0.78f, 0.1f, 1}));
  // Nine frames of 0.1 s, then two more: the checks stand at 0.9 s and 1.1 s, on both sides of the
  // one second.
  Settle(0.9);
  EXPECT_TRUE(alive);
  Settle(0.2);
  EXPECT_FALSE(alive);
}

TEST_F(Effects, WhileABombOrRocketIsSelectedHitsShowTheBombHitAndAFallingBallShowsNone) {
  game_->effectHit = Burst();
  game_->effectHitBomb = Burst();
  Board("R G");
  Select("rocket");
  At(0, 0)->Hit();
  EXPECT_EQ(engine::GameObject::FindInScenes("burst")->GetComponent<engine::ParticleSystem>()->startColor,
            engine::Color::White()) << "the bomb hit is not tinted";
  // Lets the first effect run out, since the last search would find it by the same name.
  Settle(2);
  At(0, 1)->StartFall();
  Settle(3);
  EXPECT_EQ(engine::GameObject::FindInScenes("burst"), nullptr);
}

TEST_F(Effects, TheShippedEffectTemplatesLoadAsParticleSystems) {
  engine::LogCapture log;
  for (const char* name : {"effect_hit", "effect_hit_bomb", "effect_hit_rainbow", "effect_bomb", "effect_lightning",
                           "effect_rocket_fill", "effect_bomb_fill"}) {
    auto effect = engine::Resources::Load<engine::Template>(std::string("Prefabs/Effects/") + name);
    ASSERT_NE(effect, nullptr) << name;
    engine::GameObject* instance = SpawnEffect(effect, {0, 0, 0});
    EXPECT_NE(instance->GetComponent<engine::ParticleSystem>(), nullptr) << name;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(SpawnEffect(nullptr, {0, 0, 0}), nullptr);
}

}  // namespace
}  // namespace hexpop
