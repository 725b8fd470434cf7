/*
 * Feeds key, touch and mouse events to the input state and checks what a game would read in each
 * frame. A setter takes effect at once, and BeginFrame then clears the one-frame states and moves
 * touches on, so the order of the calls is what is being tested.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  // The state is static, so a held key or an open touch would otherwise carry over into the next
  // test.
  void SetUp() override { Input::Reset(); }
};

TEST_F(InputTest, KeysAreDownForOneFrameHeldUntilReleasedThenUpForOneFrame) {
  Input::BeginFrame();
  Input::SetKey(KeyCode::S, true);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::S));
  EXPECT_TRUE(Input::GetKey(KeyCode::S));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::S));
  EXPECT_TRUE(Input::GetKey(KeyCode::S));
  Input::SetKey(KeyCode::S, false);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::S));
  EXPECT_FALSE(Input::GetKey(KeyCode::S));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::S));
  // Names match regardless of case here, and an unknown name gives None.
  EXPECT_EQ(KeyCodeFromName("alpha1"), KeyCode::Alpha1);
  EXPECT_EQ(KeyCodeFromName("F11"), KeyCode::F11);
  EXPECT_EQ(KeyCodeFromName("NoSuchKey"), KeyCode::None);
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesByFingerId) {
  Input::BeginFrame();
  Input::SetTouch(4, TouchPhase::Began, {10, 10});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Input::BeginFrame();
  // A touch with no event in the new frame becomes Stationary by itself.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::SetTouch(4, TouchPhase::Moved, {15, 30});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The move from (10, 10) to (15, 30) gives a delta of (5, 20).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{5, 20}));
  Input::BeginFrame();
  Input::SetTouch(4, TouchPhase::Canceled, {15, 30});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ATouchThatBeginsAndEndsBetweenTwoFramesIsStillSeenBeginning) {
  Input::BeginFrame();
  Input::SetTouch(0, TouchPhase::Began, {1, 1});
  Input::SetTouch(0, TouchPhase::Ended, {2, 2});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // The end was held back so that the beginning could be seen; this call releases it, together
  // with its position.
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{2, 2}));
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, AQuickClickWithinOneFrameIsBothDownAndUp) {
  Input::BeginFrame();
  Input::SetMouseButton(0, true);
  // Down and up are kept apart from the held state, so the release does not erase the press.
  Input::SetMouseButton(0, false);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(7)) << "no such button";
}

}  // namespace
}  // namespace engine
