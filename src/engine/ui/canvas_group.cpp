#include "engine/ui/canvas_group.h"

namespace engine {

void ReflectCanvasGroup(Registry& r) {
  r.Class<CanvasGroup>("CanvasGroup", Assembly::Engine).Base<Component>()
      .Field("alpha", &CanvasGroup::alpha)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("interactable", &CanvasGroup::interactable);
}

}  // namespace engine
