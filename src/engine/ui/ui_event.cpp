/*
 * Runs a UI event in two stages: first the calls written as data, then the listeners added from
 * code. For a data call, RunCall resolves the target to an object, starting from the owner, and
 * offers the member to that object's components until CallOn accepts it. A call that cannot be
 * resolved is logged and the next one still runs. Both stages work on copies, so a handler may
 * change the event while it is running.
 */
#include "engine/ui/ui_event.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// A missing key and a value that is not a string both read as empty, which RunCall takes as "not
// written".
std::string StringAt(const Dict& d, const char* key) {
  auto it = d.find(key);
  return it != d.end() && it->second.Is(ValueKind::String) ? it->second.AsString() : std::string();
}

// "Root/Child/Leaf" from the roots of every loaded scene.
GameObject* FindFromRoots(const std::string& path) {
  // For "Panel/Label" the slash is at 5, so the root is "Panel" and "Label" is searched below it.
  // Without a slash, substr takes the whole path as the root's name.
  size_t slash = path.find('/');
  std::string root = path.substr(0, slash);
  for (Scene* s : World::Get().scenes())
    for (const auto& r : s->roots()) {
      if (r->name() != root) continue;
      if (slash == std::string::npos) return r.get();
      // A root with the right name but no such child does not end the search, since another root
      // may share the name.
      if (GameObject* found = r->Find(std::string_view(path).substr(slash + 1))) return found;
    }
  return nullptr;
}

GameObject* FindByPath(const std::string& path, const GameObject* owner) {
  if (path.empty() || path == ".") return const_cast<GameObject*>(owner);
  // The search starts at the owner itself and climbs, so the nearest match wins over one higher
  // up.
  for (const GameObject* o = owner; o; o = o->parent())
    if (GameObject* found = o->Find(path)) return found;
  return FindFromRoots(path);
}

GameObject* TargetObject(const Value& target, const GameObject* owner) {
  if (target.Is(ValueKind::String)) return FindByPath(target.AsString(), owner);
  if (target.Is(ValueKind::Dict)) {
    auto ref = target.AsDict()->find("$ref");
    if (ref != target.AsDict()->end() && ref->second.Is(ValueKind::String))
      return FindByPath(ref->second.AsString(), owner);
    return nullptr;
  }
  Object* o = target.AsObject();
  if (auto* go = dynamic_cast<GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
  return nullptr;
}

// Tries a method first, then a property, then a field of that name. False tells RunCall to go on
// to the next component.
bool CallOn(Component& c, const std::string& member, const Value& argument) {
  const TypeInfo* type = c.GetTypeInfo();
  if (!type) return false;
  if (const MethodInfo* m = type->FindMethod(member)) {
    std::vector<Value> args;
    // Only the first parameter can receive the argument. The others take their defaults, as does
    // the first when the argument is null; a parameter without a default gets a null Value.
    for (size_t i = 0; i < m->params.size(); ++i)
      args.push_back(i == 0 && !argument.IsNull() ? argument : m->params[i].defaultValue.value_or(Value()));
    m->Invoke(&c, args);
    return true;
  }
  const FieldInfo* f = type->FindProperty(member);
  if (!f) f = type->FindField(member);
  return f && f->Set(&c, argument);
}

void RunCall(const Value& call, const Value& eventArgument, const GameObject* owner) {
  if (!call.Is(ValueKind::Dict)) {
    Log::Error(std::string("UIEvent: a call must be a dictionary, found a ") + ValueKindName(call.kind()));
    return;
  }
  const Dict& d = *call.AsDict();
  std::string member = StringAt(d, "method");
  std::string componentName = StringAt(d, "component");
  auto target = d.find("target");
  GameObject* object = target != d.end() ? TargetObject(target->second, owner) : nullptr;
  if (!object) {
    Log::Error("UIEvent: the target of \"" + member + "\" was not found");
    return;
  }
  auto arg = d.find("argument");
  // An argument written as null still replaces the event's own, because only the key's presence is
  // tested.
  const Value& argument = arg != d.end() ? arg->second : eventArgument;
  for (const auto& c : object->components()) {
    const TypeInfo* t = c->GetTypeInfo();
    if (!componentName.empty() && (!t || t->name != componentName)) continue;
    if (CallOn(*c, member, argument)) return;
  }
  Log::Error("UIEvent: \"" + object->name() + "\" has no component with a member \"" + member + "\"" +
             (componentName.empty() ? "" : " on " + componentName));
}

}  // namespace

int UIEvent::AddListener(Listener listener) {
  // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
  // listener.
  listeners_.push_back({nextId_, std::move(listener)});
  return nextId_++;
}

void UIEvent::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void UIEvent::RemoveAllListeners() { listeners_.clear(); }

void UIEvent::Invoke(Value argument) {
  // The loop holds its own copy of the list, so a call that replaces this event's calls does not
  // disturb the run.
  if (calls_.Is(ValueKind::List))
    for (const Value& call : List(*calls_.AsList())) RunCall(call, argument, owner_ ? owner_->gameObject() : nullptr);
  // A listener may add or remove listeners: run the ones present now.
  std::vector<Entry> now = listeners_;
  for (const Entry& e : now) e.listener(argument);
}

void UIEvent::SetPersistentCalls(const Value& calls) {
  if (calls.Is(ValueKind::List)) {
    calls_ = calls;
    return;
  }
  if (calls.Is(ValueKind::Dict)) {
    calls_ = Value::NewList({calls});
    return;
  }
  // A copy of a live object: the original's data calls (its code listeners stay its own).
  if (const auto* other = dynamic_cast<const UIEvent*>(calls.AsObject())) {
    // Only the calls are taken over; owner_ stays, so relative targets resolve from this event's
    // own component.
    if (other != this) calls_ = other->calls_;
    return;
  }
  Log::Error(std::string("UIEvent: calls must be a list, found a ") + ValueKindName(calls.kind()));
}

void ReflectUIEvent(Registry& r) {
  r.Class<UIEvent>("UIEvent", Assembly::Engine)
      .Method("Invoke", &UIEvent::Invoke, {{"argument", Value()}})
      .Method("RemoveAllListeners", &UIEvent::RemoveAllListeners)
      .Property("listenerCount", &UIEvent::listenerCount);
}

}  // namespace engine
