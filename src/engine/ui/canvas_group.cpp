/*
 * Builds a tween that reads and writes a group's alpha through two lambdas holding the plain group
 * pointer, and registers the group's fields for reflection.
 */
#include "engine/ui/canvas_group.h"

#include "engine/tween/tweens.h"

namespace engine {

Tween DoFade(CanvasGroup* group, float to, float duration) {
  return To<float>(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, duration);
}

void ReflectCanvasGroup(Registry& r) {
  r.Class<CanvasGroup>("CanvasGroup", Assembly::Engine).Base<Component>()
      .Field("alpha", &CanvasGroup::alpha)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("interactable", &CanvasGroup::interactable);
}

}  // namespace engine
