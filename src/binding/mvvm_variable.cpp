/*
 * Carries a change from a variable to the bindings that use it. SetValue stores the value,
 * SetDirty spreads the mark to listening variables and attached assignments, and Update clears the
 * mark and runs the assignments. Assignments can attach, detach or vanish while they are being
 * called, so Update, Reset and Clear loop over a copy of the list. Attaching the first assignment
 * and detaching the last also start and stop the polling of a mirrored field.
 */
#include "binding/mvvm_variable.h"

#include <algorithm>

#include "binding/assignment.h"
#include "binding/context_log.h"
#include "binding/conversions.h"
#include "binding/view_model.h"
#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "engine/tasks/bind_to.h"
#include "engine/tasks/delay.h"

namespace Kestrav {

using engine::Value;
using engine::ValueKind;

namespace {

// Whether `next` is the value `current` already holds: the same object, or
// equal by the new value's kind (truth, number or text). An old value that
// cannot be read that way counts as different.
bool IsSameValue(const Value& current, const Value& next) {
  if (current == next) return true;
  if (current.IsNull() || next.IsNull()) return false;
  try {
    switch (next.kind()) {
      case ValueKind::Bool: return ToTruth(current) == next.AsBool();
      case ValueKind::Int:
      case ValueKind::Float: return ToNumber(current) == next.ToFloat();
      case ValueKind::String: return ToText(current) == next.AsString();
      default: return false;
    }
  } catch (const std::exception&) {
    return false;
  }
}

template <class T>
bool Contains(const std::vector<std::weak_ptr<T>>& list, const T* item) {
  // An expired entry locks to null and so matches no live item.
  return std::any_of(list.begin(), list.end(), [&](const std::weak_ptr<T>& w) { return w.lock().get() == item; });
}

}  // namespace

MvvmVariable::MvvmVariable(std::string name, ViewModel* owner) : name_(std::move(name)), viewMode_(owner) {}

ViewModel* MvvmVariable::viewMode() const { return viewMode_.get(); }

void MvvmVariable::SetValue(Value value) {
  // An equal value is not stored either: when a Float 3.0 arrives for an Int 3, the variable keeps
  // the Int, and nothing is written or marked.
  if (IsSameValue(value_, value)) return;
  value_ = std::move(value);
  if (keepStorage_) WriteStorage();
  SetDirty();
}

void MvvmVariable::WriteStorage() const {
  // The key is built from the name alone, so stored variables with the same name share one entry
  // whatever their scope.
  const std::string key = "__mvvm__" + name_;
  if (value_.Is(ValueKind::Float))
    engine::Store().SetFloat(key, value_.AsFloat());
  else
    engine::Store().SetString(key, ToText(value_));
}

void MvvmVariable::SetDirty() {
  if (dirty_) return;  // also ends cycles of listening variables
  // Set before the mark spreads: if A and B listen to each other, the call that comes back to A
  // finds the flag and returns.
  dirty_ = true;
  for (const auto& weak : std::vector(broadcastVariables_))
    if (auto v = weak.lock()) v->SetDirty();
  for (const auto& a : assignments_)
    if (a) a->SetDirty();
}

bool MvvmVariable::Update() {
  if (!dirty_) return false;
  // Cleared before the assignments run, so that a SetValue made by one of them marks the variable
  // again for a later Update.
  dirty_ = false;
  // An assignment may cause the last other pointer to this variable to be dropped; this one keeps
  // it alive until the loop is done.
  auto keepAlive = shared_from_this();
  // Changing assignments_ during the loop would invalidate its iterators. An assignment attached
  // meanwhile is not in the copy and does not run in this pass.
  const auto attached = assignments_;
  for (const auto& ref : attached) {
    Assignment* a = ref.get();
    if (!a || !HasAssignment(a)) continue;  // detached by an earlier one
    try {
      a->UpdateAssignment();
    } catch (const std::exception& e) {
      LogWithContext(engine::LogLevel::Exception, e.what(), a->gameObject());
      engine::Log::Warning("[Mvvm] Variable update error '" + name_ + "' at '" + a->script + "'");
    }
  }
  return true;
}

engine::Task<void> MvvmVariable::WhenClean() {
  // The coroutine holds its own pointer, since the caller may let go of the variable while the
  // task waits between frames.
  auto self = shared_from_this();
  // Ends (cancelled) if the scope goes away before updating the variable.
  co_await engine::BindTo(self->viewMode());
  self->SetDirty();
  while (self->dirty_) co_await engine::NextFrame();
}

void MvvmVariable::Reset() {
  const auto attached = assignments_;
  for (auto it = attached.rbegin(); it != attached.rend(); ++it)
    if (Assignment* a = it->get()) a->Reset(this);
}

void MvvmVariable::Clear() {
  auto keepAlive = shared_from_this();
  // The far end of each link goes first, while this list still tells which variables broadcast
  // here.
  for (const auto& weak : listeningVariables_)
    if (auto v = weak.lock()) v->RemoveBroadcastVariable(this);
  listeningVariables_.clear();
  const auto attached = assignments_;
  for (auto it = attached.rbegin(); it != attached.rend(); ++it)
    if (Assignment* a = it->get()) a->ClearVariable(this);
  assignments_.clear();
}

bool MvvmVariable::HasAssignment(const Assignment* a) const {
  return std::any_of(assignments_.begin(), assignments_.end(), [&](const auto& r) { return r.get() == a; });
}

void MvvmVariable::AttachAssignment(Assignment* a) {
  if (HasAssignment(a)) {
    engine::Log::Error("[Mvvm] Variable '" + name_ + "' try to attach the same assignment '" + a->script + "'!");
    return;
  }
  // A value that is already set marks the variable dirty, so the next Update also reaches the
  // assignment added below. A null value marks nothing.
  if (!value_.IsNull()) SetDirty();
  // Tested before the assignment is added, so that only the first one starts the polling.
  // DetachAssignment tests after its erase, to catch the last one.
  if (assignments_.empty() && reflection_ && viewMode()) viewMode()->AddPolledField(*reflection_);
  assignments_.emplace_back(a);
}

void MvvmVariable::DetachAssignment(Assignment* a) {
  auto it = std::find_if(assignments_.begin(), assignments_.end(), [&](const auto& r) { return r.get() == a; });
  if (it == assignments_.end()) {
    engine::Log::Error("[Mvvm] Tried to detach variable '" + name_ + "' from assignment '" + a->script +
                       "', but it doesn't exist!");
    return;
  }
  assignments_.erase(it);
  if (assignments_.empty() && reflection_ && viewMode()) viewMode()->RemovePolledField(*reflection_);
}

void MvvmVariable::AddListeningVariable(MvvmVariable* v) {
  if (Contains(listeningVariables_, v)) {
    engine::Log::Error("[Mvvm] Variable '" + name_ + "' try to add the same listening variable '" + v->name_ + "'!");
    return;
  }
  // Both ends hold weak pointers, so linked variables do not keep each other alive. The variable
  // must be owned by a shared_ptr, or weak_from_this gives an empty pointer.
  listeningVariables_.push_back(v->weak_from_this());
  v->AddBroadcastVariable(this);
}

void MvvmVariable::AddBroadcastVariable(MvvmVariable* v) {
  if (Contains(broadcastVariables_, v)) {
    engine::Log::Error("[Mvvm] Variable '" + name_ + "' try to add the same broadcast variable '" + v->name_ + "'!");
    return;
  }
  broadcastVariables_.push_back(v->weak_from_this());
}

void MvvmVariable::RemoveBroadcastVariable(MvvmVariable* v) {
  auto it = std::find_if(broadcastVariables_.begin(), broadcastVariables_.end(),
                         [&](const auto& w) { return w.lock().get() == v; });
  if (it == broadcastVariables_.end()) {
    engine::Log::Error("[Mvvm] Tried to remove broadcast variable '" + v->name_ + "' from variable '" + name_ +
                       "', but it doesn't exist!");
    return;
  }
  broadcastVariables_.erase(it);
}

}  // namespace Kestrav
