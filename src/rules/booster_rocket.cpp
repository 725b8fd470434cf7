/*
 * Turns its object about z each frame to match the game's last aim direction.
 */
#include "rules/booster_rocket.h"

#include <algorithm>
#include <cmath>

#include "board/ui_game.h"
#include "engine/scene/game_object.h"

namespace hexpop {

float BoosterRocket::AngleFor(engine::Vec2 aim) {
  const float length = aim.Length();
  if (length < 0.00001f) return -kDrawnAngle;
  // Rounding can push the quotient just past 1, where acos gives NaN. An aim of (0, 1) has cosine
  // 0, so the result is 90 − 64 = 26.
  const float cosine = std::clamp(aim.x / length, -1.f, 1.f);
  return std::acos(cosine) * 180 / 3.14159265f - kDrawnAngle;
}

void BoosterRocket::Update() {
  const UIGame* game = UIGame::instance();
  const float z = AngleFor(game ? game->lastDir : engine::Vec2{});
  engine::Transform& t = gameObject()->transform();
  const engine::Vec3 euler = t.localEulerAngles();
  if (euler.z != z) t.SetLocalEulerAngles({euler.x, euler.y, z});
}

void ReflectBoosterRocket(engine::Registry& r) {
  r.Class<BoosterRocket>("BoosterRocket", engine::Assembly::Game).Base<engine::Component>();
}

}  // namespace hexpop
