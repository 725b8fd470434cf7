/*
 * Answers a component's questions through its owner and passes changes of the enabled flag on to
 * the World.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

std::string OwnerName(const Component& component) {
  return component.gameObject() ? component.gameObject()->name() : std::string("(not attached)");
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an active owner only the flag changes; later activation reaches the component through
  // UpdateActiveInHierarchy.
  if (!owner_ || !owner_->activeInHierarchy()) return;
  if (enabled)
    World::Get().Wake(this);
  else
    World::Get().Sleep(this);
}

}  // namespace engine
