#pragma once
// The progression of the generated levels: how many colours, how tall a
// board, which outline and which mechanics each level number gets. Mechanics
// come one at a time: each has the level that introduces it (that level
// features it alone, with one colour fewer), and from then on it may appear
// in any level, several mechanics together in later levels.
#include <optional>
#include <span>
#include <vector>

#include "board_shapes.h"
#include "engine/time/random.h"

namespace levelgen {

enum class Mechanic {
  Stone,
  Lock1,
  Gray,
  Water,
  BombBall,
  Lock2,
  Frozen,
  Num,
  Shield1,
  Dandelion,
  Rocket,
  BlackHole,
  HalfColor,
  Next,
  SlimeBomb,
  Cobweb,
  Shield2,
  Radar,
  PaintBall,
  Fly,
  Mouth,
  DyeBall,
};

struct MechanicIntro {
  Mechanic mechanic;
  int firstLevel;
  const char* name;
};

// Every mechanic with the level that introduces it, in that order.
std::span<const MechanicIntro> MechanicSchedule();

struct LevelPlan {
  int level = 1;
  int colorCount = 3;
  int rows = 5;
  Shape shape = Shape::Block;
  std::vector<Mechanic> mechanics;
  bool introducesMechanic = false;  // mechanics holds just the new one
  float difficulty = 0;             // 0 (first levels) … 1 (the hardest)
};

LevelPlan PlanLevel(int level, engine::Random& rng);

}  // namespace levelgen
