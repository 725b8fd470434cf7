#pragma once
// A binding that runs its expression when an event of the object fires: the
// event binder registered under the attribute name ("click", "change")
// wires the action at every attach. Variable changes only clear its flag.
#include "binding/assignment.h"

namespace Kestrav {

class EventAssignment final : public Assignment {
 public:
  ENGINE_REFLECTED(EventAssignment)
  bool AttachViewModel() override;
  void UpdateAssignment() override { TakeDirty(); }
  // Evaluates the expression; an error is logged, never thrown into the event.
  void Fire();
};

}  // namespace Kestrav
