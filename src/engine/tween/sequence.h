#pragma once
// Sequence: tweens and callbacks on one timeline, run as one tween.
//
//   Sequence s = Sequence::Create();
//   s.Append(DoScale(ball, 0, 0.3f))          // 0.0 - 0.3
//    .AppendInterval(0.3f)                    // 0.3 - 0.6 nothing
//    .AppendCallback([=] { ShowBooster(); })  // at 0.6
//    .Append(DoScale(ball, 1, 0.3f).SetEase(Ease::OutBack));  // 0.6 - 0.9
//
// Append places at the current end, Join at the start of the last appended
// tween, Insert at a given time. A tween handed to a sequence is run by it
// from then on (its own delay and loops count inside the sequence; endless
// loops are not allowed there). Killing the sequence ends its tweens.
#include <functional>

#include "engine/tween/tween.h"

namespace engine {

namespace detail {
class SequenceCore;
}

class Sequence : public Tween {
 public:
  // A new, empty sequence that starts like any tween.
  static Sequence Create();

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float at, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

 private:
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
  detail::SequenceCore* sequence() const;
  // False (and logged) for a tween that cannot go into this sequence.
  bool Adoptable(const Tween& tween) const;
};

}  // namespace engine
