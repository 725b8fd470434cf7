#pragma once
// A tween of one value read and written through callables: a position, a
// scale, an alpha, a fill amount, any float parameter, a colour.
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/detail/tween_core.h"

namespace engine::detail {

inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 TweenLerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// Unclamped, so that Back and Elastic curves overshoot colours too.
inline Color TweenLerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

template <class V>
class ValueTweenCore final : public TweenCore {
 public:
  // The getter and setter may hold the target by raw pointer: they are
  // called only while the target lives.
  ValueTweenCore(std::function<V()> get, std::function<void(V)> set, V end)
      : get_(std::move(get)), set_(std::move(set)), end_(end) {}

  // The tween runs from `from` (shown at once) to its end value.
  void SetFrom(V from) {
    start_ = from;
    hasStart_ = true;
    if (!TargetGone()) set_(from);
  }
  bool SwapToFrom() override {
    if (TargetGone()) return true;
    V current = get_();
    start_ = end_;
    end_ = current;
    hasStart_ = true;
    set_(start_);
    return true;
  }

 protected:
  // The start is the value when the tween starts (after its delay), so a
  // tween appended to a sequence starts from where the one before left off.
  void OnStart() override {
    if (!hasStart_ && !TargetGone()) start_ = get_();
  }
  void Render(int loopIndex, double within, bool) override {
    if (!TargetGone()) set_(TweenLerp(start_, end_, EasedProgress(loopIndex, within)));
  }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  V start_{};
  V end_;
  bool hasStart_ = false;
};

}  // namespace engine::detail
