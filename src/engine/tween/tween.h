#pragma once
// Tween: a handle to a running tween (or sequence), with chained settings:
//
//   DoScale(panel, 1, 0.3f).From(0.f).SetEase(Ease::OutBack, 1.1f).SetDelay(0.1f);
//   co_await DoMove(ball, target, 0.6f);       // resumes once the tween has ended
//
// A tween starts by itself: a tween made during a frame is first advanced by
// the TweenManager tick of the next frame, so it ends in the first frame
// whose time reaches its end, like a Delay of the same length started in the
// same frame. Settings are meant to be chained right away,
// before that first tick. The default ease is OutQuad.
//
// A tween tied to a target object dies with it: once the target is
// destroyed its tween is killed without callbacks, and a tween inside a
// sequence no longer writes to it. Handles stay safe after the tween ended.
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/tasks/task.h"
#include "engine/tween/detail/tween_core.h"
#include "engine/tween/detail/value_tween_core.h"
#include "engine/tween/ease.h"

namespace engine {

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  bool IsValid() const { return core_ != nullptr; }
  // Running or waiting for its first tick: not killed, not ended.
  bool IsActive() const { return core_ && !core_->killed; }
  bool IsComplete() const { return core_ && core_->completed; }
  float Duration(bool includeLoops = true) const;
  float Elapsed() const { return core_ ? static_cast<float>(core_->position) : 0.f; }

  Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  Tween& SetDelay(float seconds);
  // count -1 loops for ever; a count of 0 means 1.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // True: runs on unscaled time (goes on while the game is paused).
  Tween& SetUpdate(bool unscaledTime);
  Tween& SetTarget(const Object* target);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  // Runs when the tween ends, completed or killed (not when its target died).
  Tween& OnKill(std::function<void()> callback);

  // Runs from `from` (shown at once) to the end value instead of from the
  // current value. The type must be the tween's value type, except that a
  // float for a Vec3 tween means all three (a uniform scale).
  template <class V>
  Tween& From(V from);
  // Runs from the end value given at creation back to the current value.
  Tween& From();

  // Stops the tween; with `complete` it first jumps to its end, running the
  // callbacks it would have run (an endless tween just stops).
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  // Completes when the tween ends for any reason (completed, killed, target
  // destroyed), on the scheduler's next tick.
  Task<void> WhenEnded() const;
  auto operator co_await() const { return WhenEnded().operator co_await(); }

  detail::TweenCore* core() const { return core_.get(); }
  const std::shared_ptr<detail::TweenCore>& shared() const { return core_; }

 private:
  std::shared_ptr<detail::TweenCore> core_;
};

template <class V>
Tween& Tween::From(V from) {
  if (auto* value = dynamic_cast<detail::ValueTweenCore<V>*>(core_.get())) {
    value->SetFrom(from);
    return *this;
  }
  if constexpr (std::is_same_v<V, float>) {
    if (auto* vec = dynamic_cast<detail::ValueTweenCore<Vec3>*>(core_.get())) {
      vec->SetFrom(Vec3{from, from, from});
      return *this;
    }
  }
  Log::Error("Tween::From: the value's type is not the tween's; the tween keeps its start");
  return *this;
}

}  // namespace engine
