/*
 * Drives a dot from the engine clock alone: no progress is stored, so dots with equal timeToLerp
 * stay in phase whenever they were shown.
 */
#include "board/line_point.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace hexpop {

void LinePoint::Awake() {
  if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (light) light->SetActive(false);
}

void LinePoint::Init(engine::Vec2 startPos, engine::Vec2 nextPos) {
  gameObject()->SetActive(true);
  startPoint = startPos;
  nextPoint = nextPos;
  if (spriteRenderer) spriteRenderer->color = col;
  // Placed at once, so a reused dot isn't left on its old stretch until the next Update.
  UpdatePosition();
}

void LinePoint::UpdatePosition() {
  // Falls back to half a second, as a period of zero can't be divided by. With period 0.5 and time
  // 1.3 the remainder is 0.3, so t is 0.6.
  const double period = timeToLerp > 0 ? timeToLerp : 0.5;
  const float t = std::clamp(static_cast<float>(std::fmod(engine::CurrentTime().time, period) / period), 0.f, 1.f);
  gameObject()->transform().SetPosition(engine::Vec3(engine::Vec2::Lerp(startPoint, nextPoint, t)));
}

void ReflectLinePoint(engine::Registry& r) {
  r.Class<LinePoint>("LinePoint", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("light", &LinePoint::light)
      .Field("spriteRenderer", &LinePoint::spriteRenderer)
      .Field("timeToLerp", &LinePoint::timeToLerp);
}

}  // namespace hexpop
