/*
 * Registers the action type and its Invoke method for reflection.
 */
#include "binding/event_action.h"

namespace Kestrav {

void ReflectEventAction(engine::Registry& r) {
  r.Class<EventAction>("Action", engine::Assembly::Binding).Method("Invoke", &EventAction::Invoke);
}

}  // namespace Kestrav
