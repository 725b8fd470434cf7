#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct EaseRow {
  Ease ease;
  float t;
  float expected;
};

// Values of the standard formulas at a few points (ends are exact for all).
const EaseRow kRows[] = {
    // Power curves.
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    // Sine, exponential, circular.
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.13397460f},
    {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InOutCirc, 0.25f, 0.06698730f},
    // Back with the default overshoot goes below 0 / above 1.
    {Ease::InBack, 0.5f, -0.08769750f},
    {Ease::OutBack, 0.5f, 1.08769750f},
    {Ease::InOutBack, 0.25f, -0.09968184f},
    // Elastic and bounce.
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.9f, 0.988125f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

TEST(Ease, StandardCurvesTakeTheirTableValues) {
  for (const EaseRow& row : kRows)
    EXPECT_NEAR(EaseValue(row.ease, row.t), row.expected, 1e-5f) << "ease " << int(row.ease) << " at " << row.t;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
    EXPECT_EQ(EaseValue(Ease(e), 0), 0.f) << e;
    EXPECT_EQ(EaseValue(Ease(e), 1), 1.f) << e;
  }
}

TEST(Ease, BackCurvesTakeTheirOvershoot) {
  // Out-back peaks higher with a larger overshoot; 1.1 is the panels' value.
  EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 1.1f), 1 + 2.1f * -0.125f + 1.1f * 0.25f, 1e-6f);
  EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, 1.05f), 2.05f * 0.125f - 1.05f * 0.25f, 1e-6f);
  EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 0), 0.875f, 1e-6f);  // no overshoot: out-cubic
}

}  // namespace
}  // namespace engine
