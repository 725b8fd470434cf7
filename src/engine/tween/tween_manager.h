#pragma once
// Runs every tween that is not inside a sequence. The frame loop calls Tick
// once per frame, after the scheduler's tick (resumed tasks) and before the
// late updates: input -> updates -> tasks -> Tick -> late updates -> end of
// frame -> render. A tween made during a frame is first advanced by the tick
// of the next frame (see tween.h); tasks awaiting a tween that ended here
// resume in the next frame's scheduler tick.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenManager {
 public:
  static TweenManager& Get();

  void Tick(const Time& time);
  // Kills every tween (no callbacks run): tests between cases, and shutdown.
  void Reset();

  void Add(std::shared_ptr<detail::TweenCore> tween);

  // The active tweens whose target is `target` (tweens inside sequences are
  // the sequence's and are not listed).
  std::vector<Tween> TweensOf(const Object* target) const;
  bool IsTweening(const Object* target) const;
  // Kills the target's tweens; returns how many.
  int Kill(const Object* target, bool complete = false);
  size_t activeCount() const;

 private:
  TweenManager() = default;
  void Advance(detail::TweenCore& tween, const Time& time);
  void StartAddedBefore(int64_t frame);
  template <class F>
  void ForEachActive(F&& f) const;

  std::vector<std::shared_ptr<detail::TweenCore>> running_;
  std::vector<std::shared_ptr<detail::TweenCore>> added_;  // made in the current frame
};

// Shorthands for TweenManager::Get().Kill / IsTweening.
inline int KillTweens(const Object* target, bool complete = false) {
  return TweenManager::Get().Kill(target, complete);
}

}  // namespace engine
