/*
 * Checks that positions along a path are measured by distance, not by control point, and that a
 * path tween turns time into such positions. Points are compared with a small tolerance because
 * curve lengths come from summed samples.
 */
#include "engine/tween/path.h"

#include <gtest/gtest.h>

#include "../tasks/frames.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

void ExpectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST(Path, ALinearPathIsTravelledAtConstantSpeed) {
  Path p({{0, 0, 0}, {3, 0, 0}, {3, 1, 0}}, PathType::Linear);
  EXPECT_FLOAT_EQ(p.length(), 4);
  ExpectNear(p.PointAt(0), {0, 0, 0});
  // The length is 3 + 1 = 4, so 0.5 lies 2 along the first leg, and 0.875 lies 3.5 along, halfway
  // up the second.
  ExpectNear(p.PointAt(0.5f), {2, 0, 0});
  ExpectNear(p.PointAt(0.875f), {3, 0.5f, 0});
  ExpectNear(p.PointAt(1), {3, 1, 0});
  ExpectNear(p.PointAt(1.25f), {3, 2, 0});  // an overshooting ease runs on past the end
}

TEST(Path, ACatmullRomPathPassesThroughEveryControlPoint) {
  Path p({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, PathType::CatmullRom, 10);
  ASSERT_EQ(p.points().size(), 21u);  // the start, then 10 samples per span
  ExpectNear(p.points()[10], {1, 1, 0});
  ExpectNear(p.points().back(), {2, 0, 0});
  EXPECT_GT(p.length(), 2 * std::sqrt(2.f));  // a curve, longer than the two chords
  ExpectNear(p.PointAt(0.5f), {1, 1, 0});     // symmetric: halfway is the middle point
}

TEST(Path, DegeneratePathsStayPut) {
  ExpectNear(Path({}, PathType::CatmullRom).PointAt(0.5f), {});
  // One point, or several equal ones, give a length of zero, which must not lead to a division by
  // it.
  ExpectNear(Path({{1, 2, 3}}, PathType::CatmullRom).PointAt(0.5f), {1, 2, 3});
  ExpectNear(Path({{1, 2, 3}, {1, 2, 3}}, PathType::Linear).PointAt(0.5f), {1, 2, 3});
}

using PathTweenTest = testing::FrameTest;

TEST_F(PathTweenTest, APathTweenStartsWhereTheValueIsWhenItStarts) {
  struct Mover : Object {
    Vec3 p{1, 0, 0};
  } m;
  // The current position (1, 0, 0) becomes the first point. The legs are then 2 + 2 long, which
  // over 0.4 s makes 1 per frame.
  DoPath(&m, [&] { return m.p; }, [&](Vec3 v) { m.p = v; }, {{1, 2, 0}, {3, 2, 0}}, 0.4f)
      .SetEase(Ease::Linear);
  Frame();
  ExpectNear(m.p, {1, 1, 0});
  Frame();
  ExpectNear(m.p, {1, 2, 0});
  Frames(2);
  ExpectNear(m.p, {3, 2, 0});
}

}  // namespace
}  // namespace engine
