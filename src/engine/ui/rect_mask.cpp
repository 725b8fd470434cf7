/*
 * Registers the mask type with reflection, exposing its enabled switch.
 */
#include "engine/ui/rect_mask.h"

namespace engine {

void ReflectRectMask2D(Registry& r) {
  r.Class<RectMask2D>("RectMask2D", Assembly::Engine).Base<Component>().Property("enabled", &Component::enabled, &Component::SetEnabled);
}

}  // namespace engine
