#include "engine/tween/detail/sequence_core.h"

#include <algorithm>

namespace engine::detail {

void SequenceCore::Insert(double at, std::shared_ptr<TweenCore> tween, std::function<void()> callback) {
  if (tween) {
    tween->parent = this;
    duration = std::max(duration, at + tween->FullDuration());
  } else {
    duration = std::max(duration, at);
  }
  auto place = std::upper_bound(entries_.begin(), entries_.end(), at,
                                [](double t, const Entry& e) { return t < e.at; });
  entries_.insert(place, Entry{at, std::move(tween), std::move(callback)});
}

void SequenceCore::Render(int loopIndex, double within, bool fire) {
  bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
  double to = backwards ? duration - within : within;
  if (to >= cursor_)
    Forward(to, fire);
  else
    Backward(to);
  cursor_ = to;
}

// Elements in time order, so that a callback placed between two tweens runs
// after the first has ended and before the second starts.
void SequenceCore::Forward(double to, bool fire) {
  for (Entry& e : entries_) {
    if (!e.tween) {
      if (fire && cursor_ < e.at && e.at <= to + kTimeTolerance) e.callback();
      continue;
    }
    TweenCore& t = *e.tween;
    double local = to - e.at;
    if (local < -kTimeTolerance) continue;  // not reached (a rewound tween stays at its start)
    if (t.completed && local >= t.FullDuration()) continue;
    t.Goto(local, fire);
  }
}

// Yoyo loops and restarts move back: tweens are rewound, latest first, so
// the earliest tween of a property leaves its start value; no callbacks run.
void SequenceCore::Backward(double to) {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->tween && it->tween->started) it->tween->Goto(to - it->at, false);
}

void SequenceCore::OnLoopStart(int loopIndex) {
  bool forwards = loopType == LoopType::Restart || loopIndex % 2 == 0;
  if (!forwards) return;
  Backward(0);
  cursor_ = -1;  // callbacks at the very start run again
}

void SequenceCore::OnEnd() {
  for (Entry& e : entries_)
    if (e.tween) e.tween->End();
}

}  // namespace engine::detail
