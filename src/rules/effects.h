#pragma once
// Short-lived effects of hits and blasts: spawned from a template at a world
// position, gone by themselves after a while.
#include <memory>
#include <optional>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace hexpop {

// How long a spawned effect lives unless the caller says otherwise.
inline constexpr float kEffectSeconds = 1;

// An instance of `effect` at world `position` under `parent` (the scene root
// when null), its particles in `tint` when given, destroyed `seconds` later.
// Null for a null template: a scene without that effect shows nothing, which
// is not an error.
engine::GameObject* SpawnEffect(const std::shared_ptr<engine::Template>& effect, engine::Vec3 position,
                                engine::GameObject* parent = nullptr, float seconds = kEffectSeconds,
                                std::optional<engine::Color> tint = std::nullopt);
// Every particle system of the effect and its children starts in `color`.
void TintEffect(engine::GameObject* effect, engine::Color color);

}  // namespace hexpop
