#pragma once
// BackToMap: the game scene's back button. It leaves the level for the map
// behind the fade (not while a shot is flying or a fade runs), with the
// click sound. The scene's Button calls OnBtnBack.
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace hexpop {

class BackToMap : public engine::Component {
 public:
  ENGINE_REFLECTED(BackToMap)

  void OnBtnBack();
};

void ReflectBackToMap(engine::Registry& r);

}  // namespace hexpop
