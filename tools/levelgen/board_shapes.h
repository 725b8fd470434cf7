#pragma once
// The outlines of generated boards: which cells of a board hold balls. Every
// shape hangs from the top row; cells a shape leaves cut off are removed by
// the level maker.
#include <vector>

#include "engine/time/random.h"

namespace levelgen {

enum class Shape {
  Block,
  Pyramid,
  InvertedPyramid,
  Diamond,
  Columns,
  Zigzag,
  Heart,
  Letter,
  Blob,
  Mirrored,
  Ring,
  Arch,
  Hourglass,
  Stairs,
  Wave,
  Cross,
  Lattice,
  Count,
};

const char* ShapeName(Shape shape);

// Row-major, 11 cells per row, `rows` rows.
std::vector<bool> ShapeCells(Shape shape, int rows, engine::Random& rng);

}  // namespace levelgen
