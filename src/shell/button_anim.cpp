/*
 * Animates presses by tweening the object's scale between two sizes measured once in Awake. Press
 * and release each end the tweens running on the object before starting their own, so two scale
 * tweens never compete.
 */
#include "shell/button_anim.h"

#include "engine/scene/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"

namespace hexpop {

void ButtonAnim::Awake() {
  normalScale = transform().localScale().x;
  // Relative to the scale set in the scene: a resting scale of 1.2 gives 1.08.
  pressedScale = 0.9f * normalScale;
  engine::Animator* animator = GetComponent<engine::Animator>();
  // An animator that is disabled at this point is not remembered, so a release never switches it
  // on.
  anim = animator && animator->enabled() ? animator : nullptr;
  if (engine::Button* button = GetComponent<engine::Button>()) {
    button->normalColor = engine::Color::White();
    button->highlightedColor = engine::Color::White();
    button->pressedColor = engine::Color::White();
  }
}

void ButtonAnim::OnPointerDown(const engine::PointerEventData&) {
  if (anim) anim->SetEnabled(false);
  engine::KillTweens(gameObject(), true);
  engine::DoScale(gameObject(), pressedScale, kPressSeconds);
}

void ButtonAnim::OnPointerUp(const engine::PointerEventData&) {
  engine::KillTweens(gameObject(), true);
  // The callback captures its own reference instead of this, so it does not touch the component
  // when the tween ends.
  engine::Ref<engine::Animator> resume = anim;
  engine::DoScale(gameObject(), normalScale, kPressSeconds).OnComplete([resume] {
    if (resume) resume->SetEnabled(true);
  });
}

void ReflectButtonAnim(engine::Registry& r) {
  r.Class<ButtonAnim>("ButtonAnim", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("normalScale", &ButtonAnim::normalScale)
      .Field("pressedScale", &ButtonAnim::pressedScale);
}

}  // namespace hexpop
