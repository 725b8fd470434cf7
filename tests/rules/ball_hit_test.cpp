// The hit rule: one overlay level peels, or the ball goes.
#include "rules_fixture.h"

namespace hexpop {
namespace {

using Hits = testing::RulesTest;

TEST_F(Hits, AHitPeelsTheOuterOverlayLevelOrDestroysTheBall) {
  struct Row { const char* before; const char* after; };
  const Row rows[] = {
      {"Rl2", "Rl"}, {"Rl", "R"}, {"Rs2", "Rs"}, {"Rs", "R"},
      // Water and ice go together.
      {"Rw", "R"}, {"Rwi", "R"}, {"Ri", "R"},
      // Locks before shields before water.
      {"Rl2ws2", "Rlws2"}, {"Rws2", "Rws"},
      // A closed mouth shields everything; stones and black holes stay.
      {"Rl2o2", "Rl2o2"}, {"S", "S"}, {"H", "H"}, {"Sl", "S"},
      // The other states do not protect a ball.
      {"Rr", ""}, {"Rc", ""}, {"Rn3", ""}, {"Rk", ""}, {"Rx", ""}, {"Rf", ""}, {"Ro", ""},
      {"A", ""}, {"D", ""}, {"M", ""}, {"O", ""}, {"I", ""}, {"E", ""},
  };
  for (const Row& r : rows) {
    Board(r.before);
    At(0, 0)->Hit();
    EXPECT_EQ(BoardText(), r.after[0] ? std::string(r.after) + "\n" : "") << r.before;
    if (Ball* left = At(0, 0)) left->destroy();
  }
}

TEST_F(Hits, ADestroyedBallLeavesTheBoardAtOnceAndTheSceneAtTheEndOfTheFrame) {
  Board("R G");
  engine::Ref<Ball> red = At(0, 0);
  red->destroy();
  red->destroy();
  EXPECT_EQ(BoardText(), ". G\n");
  EXPECT_TRUE(red->destroyed);
  EXPECT_TRUE(red);
  Frame();
  EXPECT_FALSE(red);
}

TEST_F(Hits, EffectsAreTintedWithTheBallsColourOrTheSelectedBoostersOnABoosterBall) {
  Board("R T S Y");
  EXPECT_EQ(At(0, 0)->GetColor(), (engine::Color{1, 0.24f, 0.5f, 1}));
  EXPECT_EQ(At(0, 1)->GetColor(), (engine::Color{0.43f, 0.93f, 0.97f, 1}));
  EXPECT_EQ(At(0, 2)->GetColor(), (engine::Color{0.6f, 0.6f, 0.6f, 1}));
  Ball* booster = At(0, 3);
  Select("bomb");
  EXPECT_EQ(booster->GetColor(), (engine::Color{0.99f, 0.8f, 0.14f, 1})) << "no booster layer yet";
  booster->boostLayer = engine::GameObject::Create("boost", booster->gameObject());
  EXPECT_EQ(booster->GetColor(), (engine::Color{1, 0.35f, 0.015f, 1}));
  Select("rocket");
  EXPECT_EQ(booster->GetColor(), (engine::Color{0.1f, 0.78f, 0.1f, 1}));
}

}  // namespace
}  // namespace hexpop
