#include "engine/tween/detail/tween_core.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine::detail {

float TweenCore::EasedProgress(int loopIndex, double within) const {
  float p = duration > 0 ? static_cast<float>(within / duration) : 1.f;
  if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) p = 1 - p;
  return EaseValue(ease, p, overshoot);
}

void TweenCore::Goto(double t, bool fire) {
  if (TargetGone()) fire = false;
  double full = FullDuration();
  t = std::clamp(t, 0.0, full);
  if (full - t < kTimeTolerance) t = full;
  position = t;
  if (t < delay - kTimeTolerance) {
    // Only a sequence moving back can bring a started tween here.
    if (started) Render(0, 0, false);
    completed = false;
    return;
  }
  if (!started) {
    started = true;
    OnStart();
  }
  // Loop k covers (k*duration, (k+1)*duration]: the frame that reaches the
  // end of a loop shows that end, and the next loop begins after it.
  int newLoop;
  double within;
  if (duration <= 0 || t >= full) {
    newLoop = loops < 0 ? 0 : std::max(loops - 1, 0);
    within = duration;
  } else {
    double lt = std::max(0.0, t - delay);
    newLoop = std::max(0, static_cast<int>(std::ceil(lt / duration - kTimeTolerance)) - 1);
    within = std::clamp(lt - newLoop * duration, 0.0, duration);
  }
  if (newLoop != loop) {
    if (newLoop > loop) Render(loop, duration, fire);  // finish the loop being left
    OnLoopStart(newLoop);
    loop = newLoop;
  }
  Render(loop, within, fire);
  if (fire && onUpdate) onUpdate();
  if (t >= full) {
    if (!completed) {
      completed = true;
      if (fire && onComplete) onComplete();
    }
  } else {
    completed = false;
  }
}

void TweenCore::Kill(bool complete) {
  if (killed) return;
  if (parent) {
    Log::Warning("A tween inside a sequence is run by its sequence; kill the sequence instead");
    return;
  }
  if (complete && loops >= 0 && !completed) Goto(FullDuration(), true);
  End();
}

void TweenCore::End() {
  if (killed) return;
  killed = true;
  OnEnd();
  if (auto callback = std::move(onKill)) callback();
  if (ended_) ended_->TrySetResult();
}

Task<void> TweenCore::WhenEnded() {
  if (killed) return Task<void>::CompletedTask();
  if (!ended_) ended_.emplace();
  return ended_->task();
}

}  // namespace engine::detail
