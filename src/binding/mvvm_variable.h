#pragma once
// A named, bindable variable of one view model scope: its value, a dirty
// flag, and the bindings (Assignments) that read it.
//
// A change (SetValue with a different value) marks the variable dirty;
// dirtiness spreads to the variables that listen to it; the owning scope's
// next frame runs Update, which re-runs every attached binding once. A
// variable may mirror a reflected field (`reflection`), which its scope polls
// while the variable has bindings or is stored.
//
// Invariants: an assignment is attached at most once; A listens to B exactly
// when B broadcasts to A.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding/expression_variable.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/tasks/task.h"

namespace Kestrav {

class Assignment;
class ViewModel;

// A reflected field and the object it lives on (none for a static field).
struct FieldTarget {
  const engine::FieldInfo* field = nullptr;
  engine::Ref<engine::Object> target;

  // False once an instance field's object is gone.
  bool IsReadable() const { return field && (field->isStatic || target); }
  engine::Value Read() const { return field->Get(target.get()); }
  bool operator==(const FieldTarget& o) const { return field == o.field && target == o.target; }
};

class MvvmVariable final : public ExpressionVariable, public std::enable_shared_from_this<MvvmVariable> {
 public:
  MvvmVariable(std::string name, ViewModel* owner);

  const engine::Value& GetValue() const override { return value_; }
  // A value equal to the current one (the same object, or the same number,
  // truth or text by the new value's kind) is no change. A change is written
  // to the store when the variable is stored, and marks the variable dirty.
  void SetValue(engine::Value value) override;

  // Marks the variable stored, without loading anything.
  void KeepStorage() { keepStorage_ = true; }

  void SetDirty();
  bool isDirty() const { return dirty_; }
  // When dirty: clears the flag, then re-runs each attached assignment in
  // attach order (an error in one is logged and the next still runs).
  // Returns whether it ran.
  bool Update();
  // Marks the variable dirty and completes in the first frame after its
  // scope has updated it.
  engine::Task<void> WhenClean();
  // Lets each attached assignment resolve this name again from its own
  // scope; those that now find another variable move to it.
  void Reset();
  // Drops every link and binding: the variable reads nothing any more.
  void Clear();

  void AttachAssignment(Assignment* a);
  void DetachAssignment(Assignment* a);
  bool HasAssignment(const Assignment* a) const;
  size_t assignmentCount() const { return assignments_.size(); }

  void AddListeningVariable(MvvmVariable* v);
  void AddBroadcastVariable(MvvmVariable* v);
  void RemoveBroadcastVariable(MvvmVariable* v);

  const std::string& name() const { return name_; }
  ViewModel* viewMode() const;
  const std::optional<FieldTarget>& reflection() const { return reflection_; }
  void SetReflection(FieldTarget pair) { reflection_ = std::move(pair); }

 private:
  void WriteStorage() const;

  std::string name_;
  engine::Ref<ViewModel> viewMode_;
  std::vector<engine::Ref<Assignment>> assignments_;
  std::vector<std::weak_ptr<MvvmVariable>> listeningVariables_;
  std::vector<std::weak_ptr<MvvmVariable>> broadcastVariables_;
  bool dirty_ = false;
  bool keepStorage_ = false;
  engine::Value value_;
  std::optional<FieldTarget> reflection_;
};

}  // namespace Kestrav
