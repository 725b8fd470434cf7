#pragma once
// Base of everything drawn in the world through the camera: sprites, text
// meshes, particle systems. The renderer draws enabled ones by
// `sortingOrder` (low first), then by depth (far z first), then in the order
// they were enabled.
#include <vector>

#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;
class DrawBatch;

class WorldRenderer : public Component {
 public:
  int sortingOrder = 0;

  // Every world renderer enabled on an active object, in enabling order.
  static const std::vector<WorldRenderer*>& Enabled();

  virtual void Draw(DrawBatch& batch, const Camera& camera) = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  size_t enabledIndex_ = 0;  // its place in the enabled list while enabled
};

// Registers the shared member sortingOrder (and enabled).
void ReflectWorldRenderer(Registry& r);

}  // namespace engine
