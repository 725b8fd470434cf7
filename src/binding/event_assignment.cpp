/*
 * Connects a binding's expression to an object event. Attaching hands the binder an action, which
 * calls Fire when the event occurs.
 */
#include "binding/event_assignment.h"

#include "binding/context_log.h"
#include "binding/event_action.h"
#include "binding/view_model.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace Kestrav {

bool EventAssignment::AttachViewModel() {
  // The base attach comes first; if it fails, no event is wired.
  if (!Assignment::AttachViewModel()) return false;
  const engine::MethodInfo* binder = ViewModel::FindEventBinder(attrName);
  if (!binder) return false;
  engine::Ref<EventAssignment> self(this);
  auto action = std::make_shared<EventAction>([self] {
    // The reference is tested at each firing, so an empty one does nothing.
    if (self) self->Fire();
  });
  // The order matches the binder's parameters: object, then action.
  engine::Value arguments[] = {engine::Value::FromObject(gameObject()), engine::Value::FromShared(action)};
  binder->Invoke(nullptr, arguments);
  return true;
}

void EventAssignment::Fire() {
  try {
    Eval();
  } catch (const std::exception& e) {
    LogWithContext(engine::LogLevel::Exception, e.what(), gameObject());
    engine::Log::Warning("[Mvvm] Event error '" + attrName + "' at '" + script + "'");
  }
}

}  // namespace Kestrav
