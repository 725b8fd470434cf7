#include "engine/render/particle_system.h"

#include "engine/ui/ui_fixture.h"

namespace engine::presentation_test {
namespace {

class ParticleSystemTest : public PresentationTest {
 protected:
  ParticleSystem* Make(bool playOnAwake = true) {
    GameObject* o = GameObject::Create("Effect");
    World::ConstructionBatch batch;  // fields first, then Awake, as a template does
    auto* p = o->AddComponent<ParticleSystem>();
    p->playOnAwake = playOnAwake;
    p->burstCount = 12;
    p->startLifetime = 0.5f;
    p->duration = 0.5f;
    return p;
  }
};

TEST_F(ParticleSystemTest, ABurstLivesItsLifetimeAndTheSystemStops) {
  ParticleSystem* p = Make();
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(p->particleCount(), 12) << "the burst comes when it starts playing";
  p->Simulate(0.3f);
  EXPECT_EQ(p->particleCount(), 12);
  EXPECT_TRUE(p->IsAlive());
  p->Simulate(0.3f);
  EXPECT_EQ(p->particleCount(), 0) << "older than their lifetime";
  EXPECT_FALSE(p->isPlaying()) << "a one-shot system ends after its duration";
  EXPECT_FALSE(p->IsAlive());
}

TEST_F(ParticleSystemTest, LoopingRepeatsTheBurstAndRateAddsParticlesOverTime) {
  ParticleSystem* p = Make(false);
  EXPECT_EQ(p->particleCount(), 0) << "not playing on awake";
  p->looping = true;
  p->rateOverTime = 10;
  p->startLifetime = 10;
  p->Play();
  p->Simulate(0.25f);  // 2.5 particles of rate: 2 now, the half carried over
  EXPECT_EQ(p->particleCount(), 12 + 2);
  p->Simulate(0.25f);  // another 2.5 (3 with the carry) and the loop's second burst
  EXPECT_EQ(p->particleCount(), 12 + 5 + 12);
  p->maxParticles = 20;
  p->Clear();
  p->Emit(50);
  EXPECT_EQ(p->particleCount(), 20) << "capped";
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
  ParticleSystem* p = Make(false);
  p->startSpeed = 0;
  p->gravityModifier = 1;
  p->startLifetime = 5;
  p->burstCount = 1;
  p->Play();
  p->transform().SetLocalPosition({1, 2, 0});
  p->Clear();
  p->Emit(1);
  for (int i = 0; i < 60; ++i) p->Simulate(1.f / 60);
  // One second of free fall from rest: g t² / 2 = 4.9 units (a little more
  // stepwise), straight down from where it was emitted.
  ASSERT_EQ(p->particlePositions().size(), 1u);
  Vec2 at = p->particlePositions()[0];
  EXPECT_NEAR(at.x, 1, 1e-4f);
  EXPECT_NEAR(at.y, 2 - 4.9f, 0.1f);
}

TEST_F(ParticleSystemTest, ParticlesStayWhereTheyWereEmittedOrMoveWithTheObject) {
  for (bool inWorld : {true, false}) {
    ParticleSystem* p = Make(false);
    p->startSpeed = 0;
    p->startLifetime = 5;
    p->simulateInWorld = inWorld;
    p->transform().SetLocalPosition({1, 2, 0});
    p->Emit(1);
    p->transform().SetLocalPosition({1, 7, 0});  // the object scrolls up
    p->Simulate(0.1f);
    ASSERT_EQ(p->particlePositions().size(), 1u);
    EXPECT_NEAR(p->particlePositions()[0].y, inWorld ? 2 : 7, 1e-4f) << (inWorld ? "in the world" : "with the object");
  }
}

}  // namespace
}  // namespace engine::presentation_test
