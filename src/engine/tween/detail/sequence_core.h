#pragma once
// A sequence: a timeline of tweens and callbacks placed at times. Its own
// duration is where its last element ends; its loops, delay, ease-free
// timing and callbacks work like any tween's.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/detail/tween_core.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  // Places a tween (or, with a null tween, a callback) at `at` seconds.
  void Insert(double at, std::shared_ptr<TweenCore> tween, std::function<void()> callback = {});
  double lastAppendAt = 0;  // where Join places its tween

 protected:
  void Render(int loop, double within, bool fire) override;
  void OnLoopStart(int loop) override;
  void OnEnd() override;

 private:
  struct Entry {
    double at;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
  };
  void Forward(double to, bool fire);
  void Backward(double to);

  std::vector<Entry> entries_;  // by time; equal times in the order added
  double cursor_ = -1;          // the sequence time last shown; -1 before the start
};

}  // namespace engine::detail
