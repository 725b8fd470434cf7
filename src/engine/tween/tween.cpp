/*
 * Forwards the chained settings and control calls of a handle to its core. Copies of a handle
 * share that core, so a setting made through one shows in all of them. On an empty handle the
 * setters do nothing but still return the handle, which keeps chains valid.
 */
#include "engine/tween/tween.h"

#include "engine/tasks/task.h"

namespace engine {

// With a duration of 0.5, a delay of 0.2 and 3 loops this gives 1.7, or 0.5 without loops; an
// endless tween gives infinity.
float Tween::Duration(bool includeLoops) const {
  if (!core_) return 0;
  return static_cast<float>(includeLoops ? core_->FullDuration() : core_->duration);
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  if (core_) {
    core_->ease = ease;
    core_->overshoot = overshoot;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (core_) {
    if (count < -1) Log::Warning("Tween loop count below -1; looping for ever");
    core_->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    core_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (core_) core_->unscaledTime = unscaledTime;
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  // Holds the target's life token instead of the object's address, so the core can still ask
  // whether the object exists after its destruction.
  if (core_) core_->target = target ? target->life() : nullptr;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (core_) core_->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (core_) core_->onKill = std::move(callback);
  return *this;
}

Tween& Tween::From() {
  if (core_ && !core_->SwapToFrom()) Log::Error("Tween::From: this kind of tween has no end value to start from");
  return *this;
}

void Tween::Kill(bool complete) {
  if (core_) core_->Kill(complete);
}

Task<void> Tween::WhenEnded() const {
  // An empty handle yields a finished task, so awaiting it does not hang.
  return core_ ? core_->WhenEnded() : Task<void>::CompletedTask();
}

}  // namespace engine
