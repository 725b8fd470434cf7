#pragma once
// CameraSize: fits the game camera to the screen so the 11.5-cell field is
// always fully visible. A screen taller than the reference aspect shows the
// field exactly as wide as the screen, the extra height added at the top (the
// bottom edge stays where it is at the reference); a wider screen keeps the
// reference height and shows more at the sides. After each adaptation it
// raises OnScreen, so the board can be placed again.
#include "board/ball.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
}

namespace hexpop {

class CameraSize : public engine::Component {
 public:
  ENGINE_REFLECTED(CameraSize)

  // Raised after the camera has adapted to a new screen size.
  static inline engine::Event<> OnScreen;
  // Half the field width in world units.
  static constexpr float fixedWidth = Ball::cellWidth * 11.5f * 0.5f;
  // Height / width of the reference screen.
  static constexpr float kReferenceAspect = 1.7786666f;

  float uiAspect = kReferenceAspect;
  engine::Ref<engine::Camera> camera;
  int lastScreenWidth = 0;
  int lastScreenHeight = 0;
  engine::Vec3 originPosition;

  // The camera's orthographic size and its lift above the origin for a
  // screen of that height / width.
  struct Fit {
    float orthographicSize;
    float lift;
  };
  static Fit FitFor(float aspect, float uiAspect = kReferenceAspect);

 protected:
  void Awake() override;
  void LateUpdate() override;
};

void ReflectCameraSize(engine::Registry& r);

}  // namespace hexpop
