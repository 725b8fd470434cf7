#pragma once
// The markup names the package itself provides:
//   bind    attribute   sets the scope's registered field (or property) of
//                       that name to the object, or to its component of the
//                       field's type
//   for     attribute   <for=list> is <for={list}>: repeats the object per element
//   click   event       the action runs when the object is clicked
//   change  event       the action runs when a drop-down's value changes
//   text    assignment  the object's UI text
//   active  assignment  activates or deactivates the object
//   null    assignment  nothing: the expression runs for its side effects
// Game code may register the same names again to replace them.
#include <memory>
#include <string>

#include "engine/core/reflection.h"

namespace engine {
class GameObject;
}

namespace Kestrav {

class EventAction;

class Builtin {
 public:
  static void AttributeBind(engine::Object* scope, engine::GameObject* object, std::string name);
  static void AttributeFor(engine::Object* scope, engine::GameObject* object, std::string list);
  // Adds the action to the object's button; an object without one gets a
  // button, unless it relays pointer events, which then get a click entry.
  static void AddEventClick(engine::GameObject* object, std::shared_ptr<EventAction> action);
  static void AddEventChange(engine::GameObject* object, std::shared_ptr<EventAction> action);
  static void SetText(engine::GameObject* object, std::string text);
  static void SetActive(engine::GameObject* object, bool active);
  static void SetNull(engine::GameObject* object, engine::Value value);
};

// Registers the package's reflected types (and, until the engine does, the
// scene-object and component records). Idempotent; ViewModel::Initialize
// calls it, and a program calls it before registering game tables.
void ReflectBinding(engine::Registry& r);

}  // namespace Kestrav
