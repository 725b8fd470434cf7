#pragma once
// LinePoint: one dot of the aim line. It slides from startPoint towards
// nextPoint over timeToLerp seconds and jumps back, all dots in step with
// the engine clock, so the dotted line seems to flow towards the target.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace hexpop {

class LinePoint : public engine::Component {
 public:
  ENGINE_REFLECTED(LinePoint)

  // The colour of every dot, set before each redraw of the line.
  static inline engine::Color col{1, 1, 1, 1};

  engine::Ref<engine::GameObject> light;  // a highlight child, hidden when the dot is made
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Vec2 startPoint;
  engine::Vec2 nextPoint;
  float timeToLerp = 0.5f;

  // Shows the dot on the stretch from startPos to nextPos, in LinePoint::col.
  void Init(engine::Vec2 startPos, engine::Vec2 nextPos);
  // Places the dot where the shared clock puts it along its stretch.
  void UpdatePosition();

 protected:
  void Awake() override;
  void Update() override { UpdatePosition(); }
};

void ReflectLinePoint(engine::Registry& r);

}  // namespace hexpop
