#pragma once
// UITips: a short floating message on the "Top" layer. It rises into place
// while fading in, stays a second, then drifts up and fades out over the
// given duration and removes itself. Every tip is its own object.
#include <string>

#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"

namespace engine {
class CanvasGroup;
}

namespace hexpop {

class UITips : public engine::Component {
 public:
  ENGINE_REFLECTED(UITips)

  static constexpr float kFadeInSeconds = 0.5f;
  static constexpr float kRiseSeconds = 0.3f;
  static constexpr float kHoldSeconds = 1.0f;
  static constexpr float kRise = 100;  // canvas units below and above its place

  engine::Ref<engine::CanvasGroup> canvasGroup;
  std::string message;  // shown by the template's markup

  // Started and left running; the tip is destroyed 1 s + duration + 0.2 s later.
  engine::Task<> Show(std::string msg, float duration);

 protected:
  void Awake() override;
};

void ReflectUITips(engine::Registry& r);

}  // namespace hexpop
