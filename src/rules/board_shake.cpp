/*
 * Chains six tweens on the container's local x, reached through a Ref that the getter and setter
 * test on each call, so a container that goes away mid-shake is not touched.
 */
#include "rules/board_shake.h"

#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"

namespace hexpop {

namespace {

constexpr float kAmplitude = 0.12f;  // world units, about a seventh of a ball
constexpr int kSwings = 6;
constexpr float kSwingSeconds = 0.055f;

}  // namespace

void ShakeBoard(engine::GameObject* container, const engine::Object* owner) {
  if (!container) return;
  engine::Ref<engine::GameObject> board(container);
  auto get = [board] { return board ? board->transform().localPosition().x : 0.f; };
  auto set = [board](float x) {
    if (!board) return;
    // Read afresh on each step, so a vertical move running at the same time is kept.
    engine::Vec3 at = board->transform().localPosition();
    board->transform().SetLocalPosition({x, at.y, at.z});
  };
  engine::Sequence shake = engine::Sequence::Create();
  for (int i = 0; i < kSwings; ++i) {
    const float side = i % 2 == 0 ? 1.f : -1.f;
    // The targets are 0.12, -0.1, 0.08, -0.06, 0.04 and 0, over 0.33 s in all.
    const float x = i + 1 == kSwings ? 0.f : side * kAmplitude * (1 - static_cast<float>(i) / kSwings);
    shake.Append(engine::To<float>(owner, get, set, x, kSwingSeconds).SetEase(engine::Ease::InOutQuad));
  }
  shake.SetTarget(owner);
}

}  // namespace hexpop
