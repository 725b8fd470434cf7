/*
 * Forwards pointer down, up and click callbacks to the matching events, passing on only the
 * position; the pointer id, delta and the rest of the event data are dropped.
 */
#include "engine/ui/pointer_event_relay.h"

#include "engine/core/vector_value.h"

namespace engine {

void PointerEventRelay::OnPointerDown(const PointerEventData& e) {
  onPointerDown.Invoke(VectorValue(e.position));
}
void PointerEventRelay::OnPointerUp(const PointerEventData& e) { onPointerUp.Invoke(VectorValue(e.position)); }
void PointerEventRelay::OnPointerClick(const PointerEventData& e) {
  onPointerClick.Invoke(VectorValue(e.position));
}

void ReflectPointerEventRelay(Registry& r) {
  // Kept in a variable because EventProperty takes the class builder as an argument.
  auto b = r.Class<PointerEventRelay>("PointerEventRelay", Assembly::Engine).Base<Component>();
  b.Property("enabled", &Component::enabled, &Component::SetEnabled);
  EventProperty(b, "onPointerDown", &PointerEventRelay::onPointerDown);
  EventProperty(b, "onPointerUp", &PointerEventRelay::onPointerUp);
  EventProperty(b, "onPointerClick", &PointerEventRelay::onPointerClick);
}

}  // namespace engine
