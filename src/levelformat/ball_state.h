#pragma once
// Overlay states of a ball. `BallState` is the index of a state's overlay
// layer; `BallStateMask` holds a set of states as bits (bit = 1 << state).
// Both values are stored in level files (the upper half of a cell value).
#include <cstdint>

namespace hexpop {

enum class BallState : int32_t {
  RADAR = 0,
  NUM = 1,
  ROCKET = 2,
  NEXT = 3,
  LOCK1 = 4,
  LOCK2 = 5,
  WATER = 6,
  FROZEN = 7,
  COBWEB = 8,
  SHIELD1 = 9,
  SHIELD2 = 10,
  FLY = 11,
  MOUTH_OPEN = 12,
  MOUTH_CLOSED = 13,
  MAX = 14,  // number of states; has no mask member
};

enum class BallStateMask : int32_t {
  None = 0,
  RADAR = 1,
  NUM = 2,
  ROCKET = 4,
  NEXT = 8,
  LOCK1 = 16,
  LOCK2 = 32,
  WATER = 64,
  FROZEN = 128,
  COBWEB = 256,
  SHIELD1 = 512,
  SHIELD2 = 1024,
  FLY = 2048,
  MOUTH_OPEN = 4096,
  MOUTH_CLOSED = 8192,
  ALL = -1,
};

constexpr BallStateMask operator|(BallStateMask a, BallStateMask b) { return BallStateMask(int32_t(a) | int32_t(b)); }
constexpr BallStateMask operator&(BallStateMask a, BallStateMask b) { return BallStateMask(int32_t(a) & int32_t(b)); }
constexpr BallStateMask operator^(BallStateMask a, BallStateMask b) { return BallStateMask(int32_t(a) ^ int32_t(b)); }
constexpr BallStateMask operator~(BallStateMask a) { return BallStateMask(~int32_t(a)); }
constexpr BallStateMask& operator|=(BallStateMask& a, BallStateMask b) { return a = a | b; }
constexpr BallStateMask& operator&=(BallStateMask& a, BallStateMask b) { return a = a & b; }

constexpr BallStateMask MaskOf(BallState state) { return BallStateMask(int32_t(1u << uint32_t(state))); }
constexpr bool HasState(BallStateMask mask, BallState state) { return (mask & MaskOf(state)) != BallStateMask::None; }
// True when `mask` holds any of the states of `any`.
constexpr bool HasAny(BallStateMask mask, BallStateMask any) { return (mask & any) != BallStateMask::None; }

static_assert(MaskOf(BallState::MOUTH_CLOSED) == BallStateMask::MOUTH_CLOSED);

// The name as written above ("RADAR", "MOUTH_CLOSED"); "?" outside RADAR … MAX.
const char* BallStateName(BallState state);

}  // namespace hexpop
