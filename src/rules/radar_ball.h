#pragma once
// RadarBall: the look of a RADAR overlay, and the radar's absorb of a landed
// ball of its colour.
//
// A radar ball swallows a shot of its own colour that lands within its
// effectiveRadius, then takes another colour. Its overlay template carries
// this component, particle systems tinted with the ball's colour, and a
// child polygon collider of radius 1: the capture area, scaled to the
// radius and off except while a shot of the radar's colour casts its ray.
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace hexpop {

class Ball;

class RadarBall : public engine::Component {
 public:
  ENGINE_REFLECTED(RadarBall)

  // The radar ball of the landed ball's colour that reaches it (the nearest
  // inside its own radius, the first in board order among equals) swallows
  // it and changes colour: true. False, changing nothing, when none reaches it.
  static bool StopBall(Ball& stopBall);

  // Tints the overlay's particles and sprites with the ball's colour.
  static void TintOverlay(Ball& radar);

 protected:
  void Start() override;
};

void ReflectRadarBall(engine::Registry& r);

}  // namespace hexpop
