#pragma once
// ButtonAnim: the press animation of clickable views. A press shrinks the
// object to 90 % of its resting scale, a release grows it back, 0.2 s each.
// An enabled animator on the object is paused while pressed, so it cannot
// fight the scale. A colour-tint button keeps its colours white: the scale
// is the feedback.
#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_event.h"

namespace engine {
class Animator;
}

namespace hexpop {

class ButtonAnim : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  ENGINE_REFLECTED(ButtonAnim)

  static constexpr float kPressSeconds = 0.2f;

  float normalScale = 1;
  float pressedScale = 0.9f;
  engine::Ref<engine::Animator> anim;

  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;

 protected:
  void Awake() override;
};

void ReflectButtonAnim(engine::Registry& r);

}  // namespace hexpop
