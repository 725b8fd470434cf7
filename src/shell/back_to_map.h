#pragma once
// BackToMap: the game scene's back button. It leaves the level for the map
// behind the fade (not while a shot is flying or a fade runs). The button's
// object carries its own ViewModel, so its <click=OnBtnBack> finds this.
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
