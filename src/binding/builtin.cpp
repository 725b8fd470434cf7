/*
 * Implements the markup names bind, for, click, change, text, active and null as static methods,
 * and registers them together with the binding components. bind writes a scene object or component
 * into members of the scope's registered types, for adds a binding, and the two events hook an
 * EventAction to UI events. The last three are the methods an AttributeAssignment finds by
 * attribute name and calls with its converted value. ReflectBinding has to run before markup can
 * use any of them.
 */
#include "binding/builtin.h"

#include "binding/attribute_assignment.h"
#include "binding/context_log.h"
#include "binding/event_action.h"
#include "binding/event_assignment.h"
#include "binding/foreach_assignment.h"
#include "binding/view_model.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_types.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_event_relay.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace Kestrav {

using engine::GameObject;
using engine::Value;

namespace {

// The object itself for a scene-object member, else its first component of
// the member's type (null when it has none).
Value BoundValueFor(GameObject* object, const engine::TypeInfo* memberType) {
  // A member without a known type is treated as a scene-object member.
  if (!memberType || memberType == engine::TypeOf<GameObject>()) return Value::FromObject(object);
  for (const auto& c : object->components()) {
    const engine::TypeInfo* t = c->GetTypeInfo();
    if (t && t->IsA(memberType)) return Value::FromObject(c.get());
  }
  return Value();
}

// A field of that name of the registration (static or instance as it was
// registered), else a settable property; null when neither.
const engine::FieldInfo* BindableMember(const ViewModel::TypeTarget& r, std::string_view name) {
  // The static test keeps an instance field from being set through a registration made for
  // statics, and the reverse.
  if (const engine::FieldInfo* f = r.type->FindField(name); f && f->isStatic == r.isStatic) return f;
  if (const engine::FieldInfo* p = r.type->FindProperty(name); p && p->isStatic == r.isStatic && p->set) return p;
  return nullptr;
}

// Prefers a property and falls back to a field, also when the property found is static. Null tells
// AddEventChange to pass over the component.
engine::UIEvent* EventMember(engine::Component* c, std::string_view name) {
  const engine::TypeInfo* t = c->GetTypeInfo();
  if (!t) return nullptr;
  const engine::FieldInfo* member = t->FindProperty(name);
  if (!member || member->isStatic) member = t->FindField(name);
  if (!member || member->isStatic) return nullptr;
  return member->Get(c).AsObjectOf<engine::UIEvent>();
}

}  // namespace

void Builtin::AttributeBind(engine::Object* scope, GameObject* object, std::string name) {
  // A scope that is not a ViewModel ends the call without a message.
  auto* viewModel = dynamic_cast<ViewModel*>(scope);
  if (!viewModel || !object) return;
  int matches = 0;
  for (const ViewModel::TypeTarget& r : viewModel->mvvmTargets()) {
    // An instance registration without a live object has nothing to write into, and it does not
    // count as a match.
    if (!r.isStatic && !r.target) continue;
    if (const engine::FieldInfo* member = BindableMember(r, name)) {
      member->Set(r.target.get(), BoundValueFor(object, member->type));
      ++matches;
    }
  }
  // Exactly one match is expected. 0 means that no registered type has the name, 2 that two of
  // them share it; in that case both members have already been set, and the message does not undo
  // that.
  if (matches != 1)
    LogWithContext(engine::LogLevel::Error,
                   "[Kestrav] " + std::to_string(matches) + " member variables named '" + name + "' are bound!", object);
}

void Builtin::AttributeFor(engine::Object*, GameObject* object, std::string list) {
  // An object carrying its own ViewModel gets no binding here, and nothing is logged.
  if (object && !object->GetComponent<ViewModel>()) ViewModel::AddAssignment(object, "for", list);
}

void Builtin::AddEventClick(GameObject* object, std::shared_ptr<EventAction> action) {
  if (!object || !action) return;
  // The listener holds its own shared_ptr, so the action lives as long as the listener does.
  auto listener = [action](const Value&) { action->Invoke(); };
  // Only one of the branches adds the listener, so an object with both a Button and a relay does
  // not invoke the action twice for one click. An object with neither is given a Button.
  if (auto* button = object->GetComponent<engine::Button>()) {
    button->onClick.AddListener(listener);
  } else if (auto* relay = object->GetComponent<engine::PointerEventRelay>()) {
    relay->onPointerClick.AddListener(listener);
  } else {
    object->AddComponent<engine::Button>()->onClick.AddListener(listener);
  }
}

// Unlike click, this listens on every component that has the event, so with two of them a change
// in either invokes the action. An object with none is left without a listener and nothing is
// logged.
void Builtin::AddEventChange(GameObject* object, std::shared_ptr<EventAction> action) {
  if (!object || !action) return;
  for (const auto& c : object->components())
    if (engine::UIEvent* changed = EventMember(c.get(), "onValueChanged"))
      changed->AddListener([action](const Value&) { action->Invoke(); });
}

void Builtin::SetText(GameObject* object, std::string text) {
  // Without an object or a Text component the value is dropped silently.
  if (auto* label = object ? object->GetComponent<engine::Text>() : nullptr) label->SetText(std::move(text));
}

// The bool parameter makes ConvertArguments turn the script's value into a bool first. A null
// value skips the call, so the object stays as it was.
void Builtin::SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// The value is discarded, but UpdateAssignment has evaluated the script by then. A binding to null
// therefore serves scripts run for what they assign rather than for their result.
void Builtin::SetNull(GameObject*, Value) {}

void ReflectBinding(engine::Registry& r) {
  // The type is known once the registration below has run, so a repeated call returns before
  // registering anything twice.
  if (engine::TypeOf<Builtin>()) return;
  // Comes ahead of the classes below, which name engine::Component as their base.
  engine::ReflectSceneTypes(r);
  ReflectEventAction(r);
  // Scope and binding components are made empty when a tree is copied: a
  // copy attaches its own bindings when it wakes.
  r.Class<ViewModel>("ViewModel", engine::Assembly::Binding).Base<engine::Component>();
  r.Class<AttributeAssignment>("AttributeAssignment", engine::Assembly::Binding).Base<engine::Component>();
  r.Class<EventAssignment>("EventAssignment", engine::Assembly::Binding).Base<engine::Component>();
  r.Class<ForeachAssignment>("ForeachAssignment", engine::Assembly::Binding).Base<engine::Component>();
  // Each Attr belongs to the method just before it, so the pairs must stay together when rows
  // move. Markup uses the attribute's argument, not the method's name: text reaches SetText. The
  // attribute names must match the constants in binding/attributes.h.
  r.Class<Builtin>("Builtin", engine::Assembly::Binding)
      .StaticMethod("AttributeBind", &Builtin::AttributeBind, {"scope", "obj", "name"})
      .Attr("MvvmAttr", {Value("bind")})
      .StaticMethod("AttributeFor", &Builtin::AttributeFor, {"scope", "obj", "list"})
      .Attr("MvvmAttr", {Value("for")})
      .StaticMethod("AddEventClick", &Builtin::AddEventClick, {"obj", "action"})
      .Attr("MvvmEvent", {Value("click")})
      .StaticMethod("AddEventChange", &Builtin::AddEventChange, {"obj", "action"})
      .Attr("MvvmEvent", {Value("change")})
      .StaticMethod("SetText", &Builtin::SetText, {"obj", "text"})
      .Attr("MvvmAssignment", {Value("text")})
      .StaticMethod("SetActive", &Builtin::SetActive, {"obj", "value"})
      .Attr("MvvmAssignment", {Value("active")})
      .StaticMethod("SetNull", &Builtin::SetNull, {"obj", "value"})
      .Attr("MvvmAssignment", {Value("null")});
}

}  // namespace Kestrav
