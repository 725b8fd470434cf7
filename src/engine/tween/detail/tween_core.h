#pragma once
// The timeline of one tween or sequence. Everything is driven by Goto(t):
// the tween's local time t (its delay included) is set absolutely, and the
// tween renders the state at that time. Because time is absolute, a tween
// that ends mid-frame hands the rest of the step to whatever follows it in
// its sequence, and timings on a fixed-step clock are exact.
//
// Loops: loop k covers (delay + k*duration, delay + (k+1)*duration]; Restart
// plays every loop forwards, Yoyo plays odd loops backwards. loops = -1 is
// endless.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/object.h"
#include "engine/tasks/task_completion_source.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

namespace detail {

// Durations are floats and clock times doubles: times closer than this to a
// boundary count as on it, so 3 frames of 0.1 s finish a 0.3 s tween.
constexpr double kTimeTolerance = 1e-5;

class TweenCore {
 public:
  TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;
  virtual ~TweenCore() = default;

  // Settings.
  double duration = 0;
  double delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float overshoot = kDefaultOvershoot;
  bool unscaledTime = false;
  std::shared_ptr<LifeToken> target;  // null: the tween has no target
  std::function<void()> onUpdate, onComplete, onKill;

  // State.
  double position = 0;
  int loop = 0;
  bool started = false;
  bool completed = false;
  bool killed = false;
  TweenCore* parent = nullptr;  // the sequence that runs this tween
  int64_t createdFrame = 0;     // tweens start in the first tick of a later frame

  double FullDuration() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : delay + duration * loops;
  }
  bool TargetGone() const { return target && !target->object; }
  bool HasTarget(const LifeToken* token) const { return target && target.get() == token; }

  // Moves to local time t; `fire` runs the callbacks that the move crosses.
  // No callback runs while the target is gone.
  void Goto(double t, bool fire);
  // Kill(true) first completes the tween (endless tweens have no end and just stop).
  void Kill(bool complete);
  // Marks the tween killed and tells OnKill and every awaiter that it ended.
  void End();
  Task<void> WhenEnded();

  // Swaps end value and current value, for From() without a value.
  virtual bool SwapToFrom() { return false; }

 protected:
  virtual void OnStart() {}
  // Shows the state at `within` seconds into loop `loop`.
  virtual void Render(int loop, double within, bool fire) = 0;
  virtual void OnLoopStart(int /*loop*/) {}
  virtual void OnEnd() {}
  // Progress through the current loop after ease and yoyo, for value tweens.
  float EasedProgress(int loop, double within) const;

 private:
  std::optional<TaskCompletionSource<void>> ended_;
};

}  // namespace detail
}  // namespace engine
