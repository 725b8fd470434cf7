/*
 * Creates an effect from a template, sets it up and schedules its destruction; tinting also works
 * on an effect that already exists.
 */
#include "rules/effects.h"

#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace hexpop {

// The particles burst as the effect wakes, so it is placed and tinted first.
engine::GameObject* SpawnEffect(const std::shared_ptr<engine::Template>& effect, engine::Vec3 position,
                                engine::GameObject* parent, float seconds, std::optional<engine::Color> tint) {
  if (!effect) return nullptr;
  engine::GameObject* instance = nullptr;
  {
    // Position and tint are set inside this scope, so both are in place when the batch closes.
    // Moving them below the brace would let the burst start in the wrong place or colour.
    engine::World::ConstructionBatch batch;
    instance = engine::Instantiate(effect, parent);
    if (!instance) return nullptr;
    instance->transform().SetPosition(position);
    if (tint) TintEffect(instance, *tint);
  }
  engine::World::Destroy(instance, seconds);
  return instance;
}

void TintEffect(engine::GameObject* effect, engine::Color color) {
  if (!effect) return;
  for (engine::ParticleSystem* particles : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
    particles->startColor = color;
}

}  // namespace hexpop
