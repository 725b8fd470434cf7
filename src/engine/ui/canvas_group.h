#pragma once
// Fades and shields a UI subtree: `alpha` multiplies the alpha of every
// graphic below (nested groups multiply); with blocksRaycasts off, pointers
// pass through the subtree as if it were not there; with interactable off,
// its buttons ignore presses.
#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup final : public Component {
 public:
  ENGINE_REFLECTED(CanvasGroup)

  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
};

void ReflectCanvasGroup(Registry& r);

// Fades the group's alpha to `to` over `duration`.
Tween DoFade(CanvasGroup* group, float to, float duration);

}  // namespace engine
