#pragma once
// BoosterRocket: on the rocket booster's ball (and its picture in the
// button), turns the rocket so its nose follows the aim. The rocket is drawn
// pointing 64° above the x axis, hence the offset.
#include "engine/core/math.h"
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace hexpop {

class BoosterRocket : public engine::Component {
 public:
  ENGINE_REFLECTED(BoosterRocket)

  static constexpr float kDrawnAngle = 64;
  // The z rotation for an aim direction: its unsigned angle to the x axis,
  // less the drawn angle; −64 for no direction.
  static float AngleFor(engine::Vec2 aim);

 protected:
  void Update() override;
};

void ReflectBoosterRocket(engine::Registry& r);

}  // namespace hexpop
