#pragma once
// The engine's seeded random generator. Its sequence is fixed by this code
// (not by the standard library's distributions, which differ between
// implementations), so a seed replays the same game on every platform.
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x2545F4914F6CDD1DULL) { Seed(seed); }

  // The generator game code shares; tests and the simulator seed it.
  static Random& Shared();

  void Seed(uint64_t seed);
  // An integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // A float in [min, maxInclusive]; the bounds may come in either order.
  float Range(float min, float maxInclusive);
  // A float in [0, 1].
  float value();

 private:
  uint64_t Next();
  uint64_t state_[2];
};

}  // namespace engine
