/*
 * Checks that tweens started on game objects write the expected position, scale and rotation as
 * frames pass. A test makes its objects, starts tweens, steps time with Frame or Frames at 0.1 s a
 * step, and reads the transform back. The world is a shared singleton, so the fixture resets it
 * before and after a test to keep objects from leaking into the next one.
 */
#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include "../tasks/frames.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

struct TransformTweensTest : testing::FrameTest {
  TransformTweensTest() { World::Get().Reset(); }
  ~TransformTweensTest() override { World::Get().Reset(); }
};

void ExpectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST_F(TransformTweensTest, SingleAxisMovesWithTheirOwnEasesRunTogether) {
  // A falling ball: x and y tweened apart, in world space under a moved parent.
  GameObject* board = GameObject::Create("board");
  board->transform().SetLocalPosition({10, 0, 0});
  GameObject* ball = GameObject::Create("ball", board);
  ball->transform().SetLocalPosition({0, 4, 1});
  // World x starts at the board's 10, so half way to 12 is 11. InQuad at half time gives 0.5 * 0.5
  // = 0.25, so y has lost a quarter of its 4 and stands at 3.
  DoMoveX(ball, 12, 0.2f).SetEase(Ease::Linear);
  DoMoveY(ball, 0, 0.2f).SetEase(Ease::InQuad);
  Frame();
  ExpectNear(ball->transform().position(), {11, 3, 1});
  Frame();
  ExpectNear(ball->transform().position(), {12, 0, 1});
  ExpectNear(ball->transform().localPosition(), {2, 0, 1});
}

TEST_F(TransformTweensTest, LocalMovesScalesAndTurnsReachTheirEnds) {
  GameObject* spinner = GameObject::Create("spinner");
  DoLocalMove(spinner, {0, 100, 0}, 0.2f).From(Vec3{0, -100, 0});
  DoScale(spinner, 1, 0.3f).From(3.f).SetEase(Ease::OutBack, 1.1f);  // a float: uniform
  ExpectNear(spinner->transform().localScale(), {3, 3, 3});
  DoLocalRotate(spinner, {0, 0, -360}, 1).SetEase(Ease::Linear);
  ExpectNear(spinner->transform().localPosition(), {0, -100, 0});
  // Five frames make 0.5 s: the move and the scale have ended, while the one-second turn is half
  // done.
  Frames(5);
  ExpectNear(spinner->transform().localPosition(), {0, 100, 0});
  ExpectNear(spinner->transform().localScale(), {1, 1, 1});
  ExpectNear(spinner->transform().localEulerAngles(), {0, 0, -180});  // past -90: a real turn
  Frames(5);
  ExpectNear(spinner->transform().localEulerAngles(), {0, 0, -360});
}

TEST_F(TransformTweensTest, APathMovesTheObjectThroughItsWaypoints) {
  GameObject* shot = GameObject::Create("shot");
  // The path begins where the object is, at the origin, so it has two legs of length 2 and half
  // the time ends on the first waypoint.
  DoPath(shot, {{0, 2, 0}, {2, 2, 0}}, 0.4f, PathType::Linear, 10).SetEase(Ease::Linear);
  Frames(2);
  ExpectNear(shot->transform().position(), {0, 2, 0});
  Frames(2);
  ExpectNear(shot->transform().position(), {2, 2, 0});
}

TEST_F(TransformTweensTest, ADestroyedObjectsTweensEndAndNeverTouchItAgain) {
  GameObject* ball = GameObject::Create("ball");
  Ref<GameObject> handle(ball);
  bool completed = false;
  DoScale(ball, 0, 1).OnComplete([&] { completed = true; });
  Sequence s = Sequence::Create();
  s.Append(DoMove(ball, {5, 5, 0}, 1));
  Frame();
  World::Destroy(ball);
  World::Get().EndOfFrame();
  ASSERT_FALSE(handle);
  // Twelve frames outlast the one-second tweens, so one still alive would have completed by now.
  Frames(12);  // the sanitizer would report any write to the freed object
  EXPECT_FALSE(completed);
  EXPECT_EQ(TweenManager::Get().activeCount(), 0u);
}

}  // namespace
}  // namespace engine
