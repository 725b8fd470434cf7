/*
 * Registers the grey-out component, with its inherited enabled switch as a property.
 */
#include "engine/ui/ui_effect.h"

namespace engine {

void ReflectUIEffect(Registry& r) {
  r.Class<UIEffect>("UIEffect", Assembly::Engine).Base<Component>().Property("enabled", &Component::enabled, &Component::SetEnabled);
}

}  // namespace engine
