/*
 * Decides which cells of an 11-column hexagonal board are filled. ShapeCells makes any random
 * choices for the shape first, then most shapes hand Fill a test that is run on each cell. Blobs
 * instead grow cell by cell from the top row, and the mirrored kind copies a half-width blob
 * across. The results are row-major masks that may hold cells not joined to the top.
 */
#include "board_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace levelgen {
namespace {

constexpr int kCols = 11;
constexpr float kCentre = 5.25f;  // the field's middle, in cell widths from column 0 of an even row

// The horizontal position of a cell's centre in cell widths: odd rows sit half
// a cell to the right.
float X(int row, int col) { return float(col) + (row % 2 ? 0.5f : 0.0f); }

template <class Inside>
std::vector<bool> Fill(int rows, Inside inside) {
  std::vector<bool> cells(size_t(rows) * kCols);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < kCols; ++c) cells[size_t(r) * kCols + size_t(c)] = inside(r, c);
  return cells;
}

// 5 × 7 glyphs, one string per row, '#' for a ball.
struct Glyph {
  const char* rows[7];
};
constexpr Glyph kGlyphs[] = {
    {{"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},  // H
    {{"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},  // E
    {{"#...#", ".#.#.", "..#..", "..#..", "..#..", ".#.#.", "#...#"}},  // X
    {{"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},  // P
    {{".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},  // O
    {{"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},  // T
    {{"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},  // U
    {{"#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#..", "..#.."}},  // V
    {{"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},  // W
    {{"#...#", ".#.#.", "..#..", "..#..", "..#..", "..#..", "..#.."}},  // Y
    {{"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},  // K
    {{"#...#", "##.##", "#.#.#", "#...#", "#...#", "#...#", "#...#"}},  // M
    {{"#####", "...#.", "..#..", ".#...", "#....", "#....", "#####"}},  // Z
    {{".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."}},  // S
};

// A letter two cells wide per glyph column, under a full top row that holds it.
std::vector<bool> Letter(int rows, engine::Random& rng) {
  const Glyph& glyph = kGlyphs[rng.Range(0, int(std::size(kGlyphs)))];
  // The top row is kept apart from the glyph, so 15 rows give (15 - 1) / 7 = 2 board rows per
  // glyph row. Below 8 rows the scale stays 1 and the bottom of the letter is cut off.
  int scale = std::max(1, (rows - 1) / 7);
  int left = rng.Range(0, 2);
  return Fill(rows, [&](int r, int c) {
    if (r == 0) return true;
    // Division rounds towards zero, so c = 0 with left = 1 would also give gx 0; the c >= left
    // test keeps that column empty. The bounds are tested before the glyph is indexed, since
    // leftover rows can give gy of 7 or more.
    int gy = (r - 1) / scale, gx = (c - left) / 2;
    return gy < 7 && c >= left && gx < 5 && glyph.rows[gy][gx] == '#';
  });
}

// Grows from a few cells of the top row by adding random neighbours of the
// cells already taken, so the blob is joined to the top by construction.
std::vector<bool> Blob(int rows, engine::Random& rng, int maxCol) {
  std::vector<bool> cells(size_t(rows) * kCols);
  std::vector<int> taken;
  int seeds = rng.Range(2, 5);
  for (int i = 0; i < seeds; ++i) {
    int c = rng.Range(0, maxCol + 1);
    // Seeds may land on the same column. Only new cells go into taken, so its size is the true
    // number of filled cells.
    if (!cells[size_t(c)]) {
      cells[size_t(c)] = true;
      taken.push_back(c);
    }
  }
  // For value() from 0 to 1 the target is 45% to 70% of the usable area: 10 rows of 11 columns
  // give 49 to 77 cells.
  int target = int(float(rows * (maxCol + 1)) * (0.45f + 0.25f * rng.value()));
  // The limit of 40 tries per wanted cell ends the loop when picks keep hitting taken cells or the
  // border; the blob then stays smaller than its target.
  for (int attempts = 0; int(taken.size()) < target && attempts < target * 40; ++attempts) {
    int from = taken[size_t(rng.Range(0, int(taken.size())))];
    int r = from / kCols, c = from % kCols, shift = r % 2;
    // Steps as seen from an even row. An odd row sits half a cell to the right, so its diagonal
    // steps move one column further: from row 3, column 4, the step {-1, -1} leads to row 2,
    // column 4.
    static constexpr int kSteps[6][2] = {{-1, -1}, {-1, 0}, {0, -1}, {0, 1}, {1, -1}, {1, 0}};
    const auto& step = kSteps[rng.Range(0, 6)];
    int nr = r + step[0], nc = c + step[1] + (step[0] != 0 ? shift : 0);
    if (nr < 0 || nr >= rows || nc < 0 || nc > maxCol) continue;
    int next = nr * kCols + nc;
    if (cells[size_t(next)]) continue;
    cells[size_t(next)] = true;
    taken.push_back(next);
  }
  return cells;
}

// Column c is copied to 10 - c, and column 5 onto itself. The half-cell shift of odd rows is not
// mirrored, so links between rows can break: (0, 3) touches (1, 2), but their copies (0, 7) and
// (1, 8) do not touch.
std::vector<bool> Mirrored(int rows, engine::Random& rng) {
  std::vector<bool> cells = Blob(rows, rng, kCols / 2);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c <= kCols / 2; ++c)
      if (cells[size_t(r * kCols + c)]) cells[size_t(r * kCols + (kCols - 1 - c))] = true;
  return cells;
}

}  // namespace

const char* ShapeName(Shape shape) {
  // Must follow the order of the enum: the assertion catches a missing name but not two swapped
  // ones. Shape::Count itself has no name and must not be passed.
  static constexpr const char* kNames[] = {
      "block",  "pyramid", "inverted pyramid", "diamond", "columns", "zigzag",    "heart",
      "letter", "blob",    "mirrored blob",    "ring",    "arch",    "hourglass", "stairs",
      "wave",   "cross",   "lattice",
  };
  static_assert(std::size(kNames) == size_t(Shape::Count));
  return kNames[size_t(shape)];
}

std::vector<bool> ShapeCells(Shape shape, int rows, engine::Random& rng) {
  // At least 1, so that a one-row board does not divide by zero in the shapes below.
  float last = float(std::max(rows - 1, 1));
  switch (shape) {
    case Shape::Block:
      return Fill(rows, [](int, int) { return true; });
    case Shape::Pyramid:
      // The half-width grows from 0.8, which covers columns 5 and 6 of the top row, to 5.8, which
      // covers the whole last row.
      return Fill(rows, [&](int r, int c) { return std::fabs(X(r, c) - kCentre) <= 0.8f + 5.0f * float(r) / last; });
    case Shape::InvertedPyramid:
      return Fill(rows, [&](int r, int c) { return std::fabs(X(r, c) - kCentre) <= 5.8f - 5.0f * float(r) / last; });
    case Shape::Diamond:
      return Fill(rows, [&](int r, int c) {
        float fromMiddle = std::fabs(float(r) - last / 2) / (last / 2);
        return std::fabs(X(r, c) - kCentre) <= 0.8f + 5.0f * (1 - fromMiddle);
      });
    case Shape::Columns: {
      int period = rng.Range(3, 5);
      int offset = rng.Range(0, period);
      return Fill(rows, [=](int r, int c) { return r < 2 || (c + offset) % period != 0; });
    }
    case Shape::Zigzag: {
      int period = rng.Range(4, 8);
      return Fill(rows, [=](int r, int c) {
        if (r == 0) return true;
        int phase = r % (2 * period);
        // A triangle wave: the middle of the strip moves from 2.0 to 8.5 over `period` rows and
        // back again. With period 4, phase 6 counts as 2 and gives 5.25.
        float centre = 2.0f + 6.5f * float(phase < period ? phase : 2 * period - phase) / float(period);
        return std::fabs(X(r, c) - centre) <= 2.2f;
      });
    }
    case Shape::Heart:
      return Fill(rows, [&](int r, int c) {
        float x = (X(r, c) - kCentre) / 5.5f * 1.25f;
        // Maps the rows to 1.1 down to -1.1, a little beyond the heart curve tested below, which
        // leaves the notch in the top row and ends in a point.
        float y = 1.1f - 2.2f * float(r) / last;
        float a = x * x + y * y - 1;
        return a * a * a - x * x * y * y * y <= 0;
      });
    case Shape::Letter:
      return Letter(rows, rng);
    case Shape::Blob:
      return Blob(rows, rng, kCols - 1);
    case Shape::Mirrored:
      return Mirrored(rows, rng);
    case Shape::Ring:
      return Fill(rows, [&](int r, int c) {
        // The extra 0.5 keeps the last row inside the ring; without it dy would be 1 there and d
        // would exceed the limit in every cell.
        float dx = (X(r, c) - kCentre) / 5.6f, dy = (float(r) - last / 2) / (last / 2 + 0.5f);
        float d = std::sqrt(dx * dx + dy * dy);
        return r == 0 || (d >= 0.55f && d <= 1.0f);
      });
    case Shape::Arch: {
      int legs = rng.Range(2, 4);
      return Fill(rows, [=](int r, int c) { return r < 2 || c < legs || c >= kCols - legs; });
    }
    case Shape::Hourglass:
      return Fill(rows, [&](int r, int c) {
        float fromMiddle = std::fabs(float(r) - last / 2) / (last / 2);
        return std::fabs(X(r, c) - kCentre) <= 1.3f + 4.5f * fromMiddle;
      });
    case Shape::Stairs: {
      int step = std::max(1, rows / 5);
      bool fromLeft = rng.Range(0, 2) == 0;
      return Fill(rows, [=](int r, int c) {
        // Each step takes two more columns off one side, down to a width of 2. With 10 rows a step
        // is 2 rows high, so row 5 is 11 - 2 * 2 = 7 cells wide.
        int width = kCols - 2 * (r / step);
        return fromLeft ? c < std::max(width, 2) : c >= kCols - std::max(width, 2);
      });
    }
    case Shape::Wave: {
      float phase = rng.value() * 6.28f;
      float frequency = 0.5f + 0.5f * rng.value();
      return Fill(rows, [=](int r, int c) {
        // Each column hangs to between 20% and 100% of the rows; the minimum of 1 below keeps the
        // top row full on low boards.
        float depth = float(rows) * (0.6f + 0.4f * std::sin(float(c) * frequency + phase));
        return float(r) < std::max(depth, 1.0f);
      });
    }
    case Shape::Cross:
      return Fill(rows, [&](int r, int c) {
        bool bar = std::fabs(float(r) - last / 2) <= std::max(1.0f, last / 8);
        return r == 0 || std::fabs(X(r, c) - kCentre) <= 1.6f || bar;
      });
    case Shape::Lattice: {
      int period = rng.Range(3, 5);
      // With a period of 3 or 4 the holes never touch each other, so the balls around them stay
      // joined.
      return Fill(rows, [=](int r, int c) { return r == 0 || !(r % period == 1 && c % period == 1); });
    }
    case Shape::Count:
      break;
  }
  return Fill(rows, [](int, int) { return true; });
}

}  // namespace levelgen
