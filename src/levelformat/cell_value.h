#pragma once
// One level cell as the level file stores it, a 32-bit value:
//
//   bits  0–7   kind (`BallColor`); 1 … 16 make a ball, anything else an empty cell
//   bits  8–11  the ball's effectiveRadius (RADAR balls and kinds 9+) or its half colour
//   bits 12–15  stateNum, the counter of a NUM ball
//   bits 16–31  stateMask (`BallStateMask`), read as an unsigned shift
#include <cstdint>

#include "levelformat/ball_color.h"
#include "levelformat/ball_state.h"

namespace hexpop {

struct CellFields {
  int kind = 0;     // the raw kind bits, 0 … 255
  int nibble = 0;   // radius or half colour, 0 … 15
  int counter = 0;  // 0 … 15
  BallStateMask states = BallStateMask::None;

  bool operator==(const CellFields&) const = default;
};

constexpr CellFields DecodeCell(int32_t value) {
  uint32_t bits = uint32_t(value);
  return {int(bits & 0xFF), int((bits >> 8) & 0xF), int((bits >> 12) & 0xF), BallStateMask(int32_t(bits >> 16))};
}

constexpr int32_t EncodeCell(const CellFields& cell) {
  return int32_t((uint32_t(cell.kind) & 0xFF) | ((uint32_t(cell.nibble) & 0xF) << 8) |
                 ((uint32_t(cell.counter) & 0xF) << 12) | (uint32_t(cell.states) << 16));
}

constexpr int32_t EncodeCell(BallColor kind, int nibble = 0, int counter = 0,
                             BallStateMask states = BallStateMask::None) {
  return EncodeCell(CellFields{int(kind), nibble, counter, states});
}

// A cell whose kind bits are 1 … 16 holds a ball; every other cell is empty.
constexpr bool MakesBall(const CellFields& cell) { return cell.kind >= 1 && cell.kind <= 16; }

// Whether bits 8–11 are the ball's effectiveRadius rather than its half colour.
// A random kind resolves to an ordinary colour, so the stored kind decides.
constexpr bool NibbleIsRadius(const CellFields& cell) {
  return HasState(cell.states, BallState::RADAR) || cell.kind >= int(BallColor::GRAY);
}

}  // namespace hexpop
