#pragma once
// The seeds of one simulated run: the game's shared generator gets one from
// the simulator's seed, the level and the run; the bot's noise another from
// that. Both are stored in a replay through the game seed.
#include <cstdint>

namespace hexpop::sim {

// SplitMix64's finaliser: neighbouring inputs give unrelated outputs.
constexpr uint64_t MixSeed(uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

constexpr uint64_t GameSeed(uint64_t seed, int level, int run) {
  return MixSeed(MixSeed(MixSeed(seed) ^ uint64_t(level)) ^ uint64_t(run));
}

constexpr uint64_t BotSeed(uint64_t gameSeed) { return MixSeed(gameSeed ^ 0xB07B07B07ULL); }

}  // namespace hexpop::sim
