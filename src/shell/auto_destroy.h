#pragma once
// AutoDestroy: removes its object `sec` seconds after each time it is
// enabled (effects spawned by Utils::PlayEffect get one). Hide() only
// deactivates it.
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace hexpop {

class AutoDestroy : public engine::Component {
 public:
  ENGINE_REFLECTED(AutoDestroy)

  float sec = 1;

  void Hide();

 protected:
  void OnEnable() override;
};

void ReflectAutoDestroy(engine::Registry& r);

}  // namespace hexpop
