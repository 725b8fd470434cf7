#pragma once
// Easing curves by their standard names, with the standard formulas: each
// maps progress t in [0, 1] to eased progress (0 -> 0, 1 -> 1; Back and
// Elastic overshoot on the way).
namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// How far Back curves go past their ends unless told otherwise.
constexpr float kDefaultOvershoot = 1.70158f;

// `overshoot` is used by the Back curves only.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine
