#pragma once
// An action without arguments that markup hands to an event binder ("click",
// "change"); the binder wires it to an event of the object. It crosses the
// reflection registry as an object value, so binders are declared as
//   static void AddEventClick(engine::GameObject* object, std::shared_ptr<Kestrav::EventAction> action);
#include <functional>
#include <memory>

#include "engine/core/reflection.h"

namespace Kestrav {

class EventAction final : public engine::Object {
 public:
  ENGINE_REFLECTED(EventAction)
  explicit EventAction(std::function<void()> action) : action_(std::move(action)) {}
  void Invoke() const {
    if (action_) action_();
  }

 private:
  std::function<void()> action_;
};

void ReflectEventAction(engine::Registry& r);

}  // namespace Kestrav
