#pragma once
// The orthographic world camera. `orthographicSize` is half the view height
// in world units; the view is centred on the camera's position and as wide as
// the screen's aspect makes it. Screen points are pixels from the bottom-left.
#include <vector>

#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace engine {

class Camera : public Component {
 public:
  ENGINE_REFLECTED(Camera)

  float orthographicSize = 5;
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
  int depth = 0;  // the main camera is the enabled one with the lowest depth

  // The camera that draws the world: null when none is enabled.
  static Camera* main();

  float aspect() const;       // screen width / height
  float pixelsPerUnit() const;  // screen pixels per world unit
  Vec3 ScreenToWorldPoint(Vec3 screen) const;  // z of the result: the camera's z
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // Output pixels (origin top-left, y down), as the render device draws.
  Vec2 WorldToOutput(Vec3 world) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

void ReflectCamera(Registry& r);

}  // namespace engine
