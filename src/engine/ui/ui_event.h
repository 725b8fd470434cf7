#pragma once
// A UI event (a click, a changed value): listeners added from code, plus
// calls written in scene data. Each data call names a target — an object
// reference or a scene path "Root/Child" — a method or property of one of
// the target's components, and an optional argument:
//   {"target": "Canvas/Label", "component": "Text", "method": "SetText", "argument": "Clicked"}
// "component" may be left out: the first component with that member is used.
// When no argument is written, the event's own argument (a drop-down's new
// index) is passed. A call whose target or member is missing is logged and
// skipped; the other calls still run.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace engine {

class UIEvent : public Object {
 public:
  ENGINE_REFLECTED(UIEvent)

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
  void SetPersistentCalls(const Value& calls);

 private:
  struct Entry {
    int id;
    Listener listener;
  };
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
