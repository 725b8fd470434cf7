#pragma once
// A UI event (a click, a changed value): listeners added from code, plus
// calls written in scene data. Each data call names a target, a method or
// property of one of the target's components, and an optional argument:
//   {"target": "Panel/Label", "component": "Text", "method": "SetText", "argument": "Clicked"}
// The target is an object reference, or a path: "" (or ".") is the object
// the event belongs to; otherwise the path is looked for below each of that
// object's ancestors in turn (so a template's own paths work wherever the
// copy is), then from the roots of the loaded scenes. {"$ref": "path"} is
// the same path.
// "component" may be left out: the first component with that member is used.
// When no argument is written, the event's own argument (a drop-down's new
// index) is passed. A call whose target or member is missing is logged and
// skipped; the other calls still run.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace engine {

class Component;

class UIEvent : public Object {
 public:
  ENGINE_REFLECTED(UIEvent)

  // `owner`: the component the event belongs to (where relative targets start).
  explicit UIEvent(const Component* owner = nullptr) : owner_(owner) {}

  using Listener = std::function<void(const Value& argument)>;
  // Returns an id for RemoveListener.
  int AddListener(Listener listener);
  void RemoveListener(int id);
  void RemoveAllListeners();
  int listenerCount() const { return int(listeners_.size()); }

  // Runs the data calls, then the listeners, in the order they were added.
  void Invoke(Value argument = {});

  // The data calls as a list of dictionaries (see above).
  Value persistentCalls() const { return calls_; }
  // A list of calls, one call, or another UIEvent (whose calls are copied).
  void SetPersistentCalls(const Value& calls);

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  const Component* owner_;
  Value calls_ = Value::NewList();
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

void ReflectUIEvent(Registry& r);

}  // namespace engine

namespace engine {

// Declares an event member of T as a property: reading gives the event
// object (for AddListener), writing sets its data calls.
template <class T>
void EventProperty(TypeBuilder<T>& b, std::string name, UIEvent T::*member) {
  b.Property(
      std::move(name), [member](T& t) { return Value::FromObject(&(t.*member)); },
      [member](T& t, const Value& v) { (t.*member).SetPersistentCalls(v); });
}

}  // namespace engine
